/*
 * Ties an icon's URL to whatever wants it, named by a string key or by an index path, and keeps
 * the decoded image after the load. Objects come from initWithURLString(), because loading needs a
 * shared_ptr owner. startDownload() leads to the buffer being filled and then decoded;
 * cancelDownload() and the destructor end a load early.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "RMIconDownloaderDelegate.h"
#include "core/Value.h"
#include "gfx/Image.h"
#include "net/URLConnection.h"

// Loads one icon: a plain GET whose bytes are decoded as an image. A failed load tells nobody.
class RMIconDownloader : public std::enable_shared_from_this<RMIconDownloader> {
public:
    struct IndexPath {
        int section = 0;
        int row = 0;
    };

    static std::shared_ptr<RMIconDownloader> initWithURLString(const std::string& urlString, const std::string& key);
    static std::shared_ptr<RMIconDownloader> initWithURLString(const std::string& urlString, IndexPath indexPath);
    ~RMIconDownloader();

    const std::string& URLString() const { return urlString_; }
    const std::string& key() const { return key_; }
    // Set only by the index path form of initWithURLString(); nullopt for a downloader made with a
    // key.
    const std::optional<IndexPath>& indexPath() const { return indexPath_; }
    // Null until a load finishes with bytes that decode. A failed or cancelled load leaves the
    // earlier image in place.
    const std::shared_ptr<gfx::Image>& image() const { return image_; }

    const std::weak_ptr<RMIconDownloaderDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<RMIconDownloaderDelegate> delegate) { delegate_ = std::move(delegate); }
    // The bytes received so far; emptied when a load starts, finishes, fails or is cancelled.
    const core::Data& activeDownload() const { return activeDownload_; }
    void setActiveDownload(core::Data data) { activeDownload_ = std::move(data); }
    const std::shared_ptr<net::URLConnection>& imageConnection() const { return connection_; }
    // Replaces the pointer without calling cancel() on the connection held before.
    void setImageConnection(std::shared_ptr<net::URLConnection> connection) { connection_ = std::move(connection); }
    // Kept for the caller; the loading code does not read it.
    const std::string& uniqueId() const { return uniqueId_; }
    void setUniqueId(std::string uniqueId) { uniqueId_ = std::move(uniqueId); }

    void startDownload();
    void cancelDownload();

private:
    class ConnectionForwarder;
    RMIconDownloader(std::string urlString, std::string key) : urlString_(std::move(urlString)), key_(std::move(key)) {}

    void connectionDidReceiveData(const core::Data& data);
    void connectionDidFailWithError();
    void connectionDidFinishLoading();

    std::string urlString_;
    std::string key_;
    std::optional<IndexPath> indexPath_;
    std::shared_ptr<gfx::Image> image_;
    std::weak_ptr<RMIconDownloaderDelegate> delegate_;
    core::Data activeDownload_;
    std::shared_ptr<net::URLConnection> connection_;
    std::string uniqueId_;
};
