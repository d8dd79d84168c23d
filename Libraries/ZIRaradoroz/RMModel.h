#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "RMDataDownloader.h"
#include "RMIconDownloader.h"
#include "core/Object.h"
#include "core/Value.h"
#include "gfx/Image.h"

class RMCache;

// Base of downloadable list models. A subclass sets a source (a URL, or a bundle file),
// calls getData(), and takes the bytes in dataReady(); icons load per key into images()
// and arrive in imageReady(). Make models with std::make_shared: loads refer back weakly.
class RMModel : public core::Object, public RMDataDownloaderDelegate, public RMIconDownloaderDelegate {
public:
    RMModel();
    ~RMModel() override;

    std::string className() const override { return "RMModel"; }
    // "<ClassName: 0x...>", unique per model.
    std::string description() const override;

    void getData();
    void getDataFromSource();

    virtual std::string getCacheKey() const;
    virtual int getCacheTimeInSeconds() const { return cacheTimeInSeconds_; }

    void setURLString(const std::string& urlString) { urlString_ = urlString; }
    void setLocalFileName(const std::string& fileName) { localFileName_ = fileName; }
    void setCacheKey(const std::string& cacheKey) { cacheKey_ = cacheKey; }
    const std::string& URLString() const { return urlString_; }

    // The model's bytes; nullopt before the first load and after a missing bundle file.
    const std::optional<core::Data>& data() const { return data_; }
    // Setting the bytes calls dataReady() at once, on this thread.
    void setData(std::optional<core::Data> data);

    void dataDownloaded(const core::Data& data) override;
    void downloadFailed() override;
    virtual void dataReady() {}

    void startImageDownload(const std::string& urlString, int index);
    void startImageDownload(const std::string& urlString, const std::string& key);
    void imageDownloaded(const std::shared_ptr<gfx::Image>& image, const std::string& key,
                         RMIconDownloader& iconDownloader) override;
    virtual void imageReady(const std::string& /*key*/) {}

    // The node records of an XPath query over the bytes parsed as XML; nullopt without bytes.
    std::optional<core::Value::Array> arrayFromXMLDataWithXPathQuery(const std::string& query) const;
    // Sets object[key] to the node's "nodeContent" when the node's "nodeName" is key.
    static core::Value::Dictionary& addToObject(core::Value::Dictionary& object, const std::string& key,
                                                const core::Value::Dictionary& node);

    bool useCache = false;
    bool usePost = false;
    core::Data postData;

    const std::shared_ptr<RMDataDownloader>& dataDownloader() const { return dataDownloader_; }
    const std::shared_ptr<RMIconDownloader>& iconDownloader() const { return iconDownloader_; }
    const std::map<std::string, std::shared_ptr<RMIconDownloader>>& imageDownloadsInProgress() const {
        return imageDownloadsInProgress_;
    }
    const std::map<std::string, std::shared_ptr<gfx::Image>>& images() const { return images_; }
    const std::optional<core::Value::Dictionary>& defines() const { return defines_; }

protected:
    int cacheTimeInSeconds_ = 10;

private:
    template <class Delegate>
    std::weak_ptr<Delegate> selfAs();

    std::optional<core::Data> data_;
    std::string urlString_;
    std::string localFileName_;
    std::optional<std::string> cacheKey_;
    std::shared_ptr<RMDataDownloader> dataDownloader_;
    std::shared_ptr<RMIconDownloader> iconDownloader_;
    std::map<std::string, std::shared_ptr<RMIconDownloader>> imageDownloadsInProgress_;
    std::map<std::string, std::shared_ptr<gfx::Image>> images_;
    std::optional<core::Value::Dictionary> defines_;
    std::shared_ptr<RMCache> rmCache_;
};
