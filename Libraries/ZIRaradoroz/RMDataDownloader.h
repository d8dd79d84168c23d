#pragma once

#include <memory>
#include <string>

#include "RMDataDownloaderDelegate.h"
#include "core/Value.h"
#include "net/URLConnection.h"

// Loads one URL's bytes asynchronously on the main run loop, as GET, or as POST with a body.
// The HTTP status plays no part: whatever body arrives is handed to the delegate.
class RMDataDownloader : public std::enable_shared_from_this<RMDataDownloader> {
public:
    static constexpr const char* kUserAgent =
        "Mozilla/5.0 (iPad; U; CPU OS 3_2 like Mac OS X; en-us) AppleWebKit/531.21.10 (KHTML, like Gecko) "
        "Version/4.0.4 Mobile/7B334b Safari/531.21.10";
    static constexpr double kTimeout = 30.0;

    static std::shared_ptr<RMDataDownloader> initWithURLString(const std::string& urlString);
    ~RMDataDownloader();

    void setURLString(const std::string& urlString) { urlString_ = urlString; }
    const std::string& URLString() const { return urlString_; }
    // Not owned.
    void setDelegate(std::weak_ptr<RMDataDownloaderDelegate> delegate) { delegate_ = std::move(delegate); }

    bool usePost() const { return usePost_; }
    void setUsePost(bool usePost) { usePost_ = usePost; }
    const core::Data& postData() const { return postData_; }
    void setPostData(core::Data data) { postData_ = std::move(data); }

    void startDownload();
    void cancelDownload();
    bool isDownloading() const { return connection_ != nullptr; }

    // The request startDownload() sends.
    net::URLRequest makeRequest() const;

private:
    class ConnectionForwarder;
    explicit RMDataDownloader(std::string urlString) : urlString_(std::move(urlString)) {}

    void connectionDidReceiveResponse();
    void connectionDidReceiveData(const core::Data& data);
    void connectionDidFailWithError(const core::Error& error);
    void connectionDidFinishLoading();
    void dropConnection();

    std::string urlString_;
    std::weak_ptr<RMDataDownloaderDelegate> delegate_;
    core::Data activeDownload_;
    std::shared_ptr<net::URLConnection> connection_;
    bool usePost_ = false;
    core::Data postData_;
};
