/*
 * Runs one load at a time: startDownload() opens a connection, a forwarder brings its callbacks
 * back, and the bytes gather in activeDownload_ until the load ends. A non-null connection_ marks
 * a running load, and the RMNetworkActivity::start() made for it is balanced by one stop() when it
 * is dropped. Finishing, failing and cancelling all go through dropConnection(), while a restart
 * does that balancing itself.
 */
#include "RMDataDownloader.h"

#include "RMNetworkActivity.h"
#include "core/Format.h"
#include "core/Log.h"

// Passes the connection's callbacks on while the downloader lives; the connection holds it
// only until the load ends, so the downloader itself stays owned by its model alone.
class RMDataDownloader::ConnectionForwarder : public net::URLConnectionDelegate {
public:
    explicit ConnectionForwarder(std::weak_ptr<RMDataDownloader> owner) : owner_(std::move(owner)) {}
    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse&) override {
        // The locked pointer also keeps the downloader alive for the length of the call; once it
        // is gone, a late callback does nothing.
        if (auto owner = owner_.lock()) owner->connectionDidReceiveResponse();
    }
    void connectionDidReceiveData(net::URLConnection&, const core::Data& data) override {
        if (auto owner = owner_.lock()) owner->connectionDidReceiveData(data);
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        if (auto owner = owner_.lock()) owner->connectionDidFinishLoading();
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error& error) override {
        if (auto owner = owner_.lock()) owner->connectionDidFailWithError(error);
    }

private:
    std::weak_ptr<RMDataDownloader> owner_;
};

std::shared_ptr<RMDataDownloader> RMDataDownloader::initWithURLString(const std::string& urlString) {
    // The private constructor rules out std::make_shared. A shared_ptr has to own the object, or
    // weak_from_this() in startDownload() would give the forwarder an empty pointer.
    return std::shared_ptr<RMDataDownloader>(new RMDataDownloader(urlString));
}

RMDataDownloader::~RMDataDownloader() { cancelDownload(); }

net::URLRequest RMDataDownloader::makeRequest() const {
    auto request = net::URLRequest::withURLString(urlString_, kTimeout);
    request.setCachePolicy(net::URLRequestCachePolicy::UseProtocolCachePolicy);
    if (usePost_) {
        request.setMethod(net::HTTPMethod::Post);
        if (!postData_.empty()) request.setBody(postData_);
    }
    request.setValueForHTTPHeaderField(kUserAgent, "User-Agent");
    // The cookie URL is empty: no cookie is sent and none is kept.
    request.setShouldHandleCookies(false);
    return request;
}

void RMDataDownloader::startDownload() {
    // The old load's stop() has to happen here, because the start() below counts the new load;
    // without it two starts would meet a single stop.
    if (connection_) {
        connection_->cancel();
        connection_.reset();
        RMNetworkActivity::stop();
    }
    RMNetworkActivity::start();
    activeDownload_.clear();
    connection_ = net::URLConnection::start(makeRequest(), std::make_shared<ConnectionForwarder>(weak_from_this()));
}

void RMDataDownloader::cancelDownload() {
    if (!connection_) return;
    connection_->cancel();
    dropConnection();
}

void RMDataDownloader::dropConnection() {
    if (!connection_) return;
    connection_.reset();
    activeDownload_.clear();
    RMNetworkActivity::stop();
}

void RMDataDownloader::connectionDidReceiveResponse() {}

void RMDataDownloader::connectionDidReceiveData(const core::Data& data) {
    activeDownload_.insert(activeDownload_.end(), data.begin(), data.end());
}

void RMDataDownloader::connectionDidFinishLoading() {
    const auto keepAlive = shared_from_this();
    // The delegate gets a copy, since a restart from inside dataDownloaded() clears
    // activeDownload_. The `finished` pointer keeps the old connection alive, so a new one cannot
    // have the same address in the comparison below.
    const core::Data body = activeDownload_;
    const auto finished = connection_;
    if (auto delegate = delegate_.lock()) delegate->dataDownloaded(body);
    // A delegate may have started this downloader again meanwhile.
    if (connection_ == finished) dropConnection();
}

void RMDataDownloader::connectionDidFailWithError(const core::Error& error) {
    const auto keepAlive = shared_from_this();
    // Dropped before the delegate is told, so isDownloading() is already false in downloadFailed()
    // and a retry from there starts clean. In the finishing case it is still true during the
    // delegate call.
    dropConnection();
    core::Log::write(core::format("%s [Line %d] DownloadError: %@", "-[RMDataDownloader connection:didFailWithError:]",
                                  119, error.description()));
    if (auto delegate = delegate_.lock()) delegate->downloadFailed();
}
