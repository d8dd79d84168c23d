/*
 * Loads a model's bytes from a source and hands them to a subclass. getData() first tries the
 * cache when useCache is set, and otherwise goes to getDataFromSource(), which reads a bundle file
 * at once or starts a download. Both ways end in setData(), which stores the bytes and calls
 * dataReady(). Icon downloads run beside this, one per key, and end in imageReady(). The source,
 * key and flags have to be set before getData() is called.
 */
#include "RMModel.h"

#include <cstdio>

#include "RMAlertView.h"
#include "RMDefines.h"
#include "RMLocalizedString.h"
#include "XPathNodeRecords.h"
#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Substrings.h"
#include "helpers/RMCache.h"

RMModel::RMModel() { defines_ = RMDefines::sharedRMDefines()->getDefines(); }

// Loads refer back weakly, so a model can go away while they run; they are cancelled here because
// nothing is left to take their results.
RMModel::~RMModel() {
    for (auto& [key, downloader] : imageDownloadsInProgress_) downloader->cancelDownload();
    if (dataDownloader_) dataDownloader_->cancelDownload();
}

std::string RMModel::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

// shared_from_this() throws std::bad_weak_ptr when no shared_ptr owns the model, so no load can
// start from a constructor or from a model on the stack.
template <class Delegate>
std::weak_ptr<Delegate> RMModel::selfAs() {
    // Aliasing keeps the ownership of the model while pointing at the delegate base.
    return std::shared_ptr<Delegate>(shared_from_this(), static_cast<Delegate*>(this));
}

void RMModel::setData(std::optional<core::Data> data) {
    data_ = std::move(data);
    dataReady();
}

// The URL wins over a key set by hand: "a/b/c" gives "abc". With neither, the description stands
// in, and as it holds the object's address, such a key belongs to this one object.
std::string RMModel::getCacheKey() const {
    if (!urlString_.empty()) return core::replaceAll(urlString_, "/", "");
    return cacheKey_ ? *cacheKey_ : description();
}

void RMModel::getData() {
    const std::string key = getCacheKey();
    const int seconds = getCacheTimeInSeconds();
    if (useCache) {
        rmCache_ = RMCache::sharedRMCache();
        if (rmCache_) {
            if (rmCache_->hasDataWithString(key)) {
                if (!rmCache_->isTooOld(seconds, key)) {
                    // A fresh entry is delivered synchronously: dataReady() has run by the time
                    // getData() returns.
                    setData(rmCache_->getObjectNamed(key));
                    return;
                }
                rmCache_->setTimestampURLString(urlString_);
            } else if (urlString_.empty()) {
                // With no entry and no URL, the call ends here without touching the data or
                // calling dataReady().
                return;
            }
        }
    }
    getDataFromSource();
}

void RMModel::getDataFromSource() {
    if (!localFileName_.empty()) {
        const auto path = core::Bundle::main()->pathForResource(localFileName_, "");
        // A missing bundle file still goes through setData(), so dataReady() runs and must cope
        // with nullopt.
        setData(path ? core::FileManager::read(*path).take() : std::nullopt);
        return;
    }
    // One data download runs at a time; a new load replaces the one under way.
    if (dataDownloader_) dataDownloader_->cancelDownload();
    dataDownloader_ = RMDataDownloader::initWithURLString(urlString_);
    dataDownloader_->setDelegate(selfAs<RMDataDownloaderDelegate>());
    dataDownloader_->setUsePost(usePost);
    if (!postData.empty()) dataDownloader_->setPostData(postData);
    dataDownloader_->startDownload();
}

void RMModel::dataDownloaded(const core::Data& data) {
    // dataReady() may drop the last outside reference to the model, yet members are still used
    // after it.
    const auto keepAlive = shared_from_this();
    const auto finished = dataDownloader_;
    setData(data);
    // What gets cached is data_ as dataReady() left it, so a subclass that replaces or clears its
    // bytes there changes what is stored.
    if (useCache && rmCache_ && data_) rmCache_->addToCacheWithData(*data_, getCacheKey());
    // dataReady() may have started the next load; only the finished downloader goes.
    if (dataDownloader_ == finished) dataDownloader_.reset();
}

void RMModel::downloadFailed() {
    auto alert = RMAlertView::make(rmLocalizedString("An error has occured"),
                                   rmLocalizedString("The server is not responding. Please try again later."), {"OK"});
    alert->setDelegate(std::static_pointer_cast<core::Object>(shared_from_this()));
    alert->show();
}

void RMModel::startImageDownload(const std::string& urlString, int index) {
    startImageDownload(urlString, std::to_string(index));
}

void RMModel::startImageDownload(const std::string& urlString, const std::string& key) {
    // A key already loading is ignored, so a table can ask for the same icon repeatedly while it
    // scrolls.
    if (urlString.empty() || imageDownloadsInProgress_.contains(key)) return;
    iconDownloader_ = RMIconDownloader::initWithURLString(urlString, key);
    imageDownloadsInProgress_[key] = iconDownloader_;
    iconDownloader_->setDelegate(selfAs<RMIconDownloaderDelegate>());
    iconDownloader_->startDownload();
}

void RMModel::imageDownloaded(const std::shared_ptr<gfx::Image>& image, const std::string& key,
                              RMIconDownloader& /*iconDownloader*/) {
    const auto keepAlive = shared_from_this();
    const auto finished = imageDownloadsInProgress_.find(key);
    std::shared_ptr<RMIconDownloader> holder;
    if (finished != imageDownloadsInProgress_.end()) {
        holder = finished->second;  // lives until this call returns
        // The key is freed before imageReady() and also when no image came, so the same icon can
        // be requested again in either case.
        imageDownloadsInProgress_.erase(finished);
    }
    if (!image) return;
    images_[key] = image;
    imageReady(key);
}

std::optional<core::Value::Array> RMModel::arrayFromXMLDataWithXPathQuery(const std::string& query) const {
    if (!data_ || data_->empty()) return std::nullopt;
    return XPathNodeRecords::performXMLXPathQuery(*data_, query);
}

core::Value::Dictionary& RMModel::addToObject(core::Value::Dictionary& object, const std::string& key,
                                              const core::Value::Dictionary& node) {
    const auto name = node.find("nodeName");
    if (name != node.end() && name->second.asString() && *name->second.asString() == key) {
        const auto content = node.find("nodeContent");
        // With key "title", a node named "title" holding "News" sets object["title"] to "News". A
        // matching node without content overwrites the entry with an empty Value, while a node of
        // another name leaves the object as it was.
        object[key] = content != node.end() ? content->second : core::Value();
    }
    return object;
}
