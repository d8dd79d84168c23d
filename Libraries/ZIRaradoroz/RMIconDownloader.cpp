/*
 * Fetches an icon over one connection, gathers its bytes and decodes them when the load finishes,
 * then hands the image to the delegate. A forwarder with a weak pointer carries the connection's
 * callbacks back. Starting again replaces the running load; cancelling or failing clears the
 * buffer and the connection without a word to the delegate.
 */
#include "RMIconDownloader.h"

class RMIconDownloader::ConnectionForwarder : public net::URLConnectionDelegate {
public:
    // Weak, so that a running load does not keep the downloader alive and put off the cancel in
    // its destructor.
    explicit ConnectionForwarder(std::weak_ptr<RMIconDownloader> owner) : owner_(std::move(owner)) {}
    void connectionDidReceiveData(net::URLConnection&, const core::Data& data) override {
        if (auto owner = owner_.lock()) owner->connectionDidReceiveData(data);
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        if (auto owner = owner_.lock()) owner->connectionDidFinishLoading();
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error&) override {
        if (auto owner = owner_.lock()) owner->connectionDidFailWithError();
    }

private:
    std::weak_ptr<RMIconDownloader> owner_;
};

std::shared_ptr<RMIconDownloader> RMIconDownloader::initWithURLString(const std::string& urlString,
                                                                      const std::string& key) {
    return std::shared_ptr<RMIconDownloader>(new RMIconDownloader(urlString, key));
}

std::shared_ptr<RMIconDownloader> RMIconDownloader::initWithURLString(const std::string& urlString,
                                                                      IndexPath indexPath) {
    // The key stays empty here, so the delegate has to tell such an icon by its indexPath().
    auto downloader = std::shared_ptr<RMIconDownloader>(new RMIconDownloader(urlString, {}));
    downloader->indexPath_ = indexPath;
    return downloader;
}

RMIconDownloader::~RMIconDownloader() { cancelDownload(); }

void RMIconDownloader::startDownload() {
    activeDownload_.clear();
    // The old load is cancelled before its pointer is replaced, because both loads would append to
    // the same buffer.
    if (connection_) connection_->cancel();
    connection_ = net::URLConnection::start(net::URLRequest::withURLString(urlString_),
                                            std::make_shared<ConnectionForwarder>(weak_from_this()));
}

void RMIconDownloader::cancelDownload() {
    if (connection_) connection_->cancel();
    connection_.reset();
    activeDownload_.clear();
}

void RMIconDownloader::connectionDidReceiveData(const core::Data& data) {
    activeDownload_.insert(activeDownload_.end(), data.begin(), data.end());
}

void RMIconDownloader::connectionDidFinishLoading() {
    // The delegate may release its last reference during the call, while it still uses the
    // downloader passed to it.
    const auto keepAlive = shared_from_this();
    image_ = gfx::Image::decode(activeDownload_).valueOr(nullptr);
    // Buffer and connection are cleared before the delegate call, so a startDownload() made from
    // there is not undone afterwards.
    activeDownload_.clear();
    connection_.reset();
    if (auto delegate = delegate_.lock()) delegate->imageDownloaded(image_, key_, *this);
}

void RMIconDownloader::connectionDidFailWithError() {
    activeDownload_.clear();
    connection_.reset();
}
