/*
 * Runs a URL request either asynchronously for a delegate or synchronously on the calling thread.
 * Both ways offer the request to a registered protocol handler first and otherwise start a
 * CurlTransfer, on the shared worker or in a local loop. In an asynchronous load, results pass
 * through MainThreadClient to the main run loop and on to the handle methods, which call the
 * delegate. The generation number drops results of a request that a redirect has replaced, and
 * end_ stays pending until the load's one end, so the handle methods test it first.
 */
#include "net/URLConnection.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <vector>
#include <mutex>

#include "core/Assert.h"
#include "core/Clock.h"
#include "core/MainThread.h"
#include "net/CurlMultiLoop.h"
#include "net/CurlWorker.h"
#include "net/HTTPRedirect.h"
#include "net/MainQueueBatch.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"

namespace net {

namespace {

// Gathers a synchronous load's results and lets the loading thread wait for the end.
class CollectingClient : public URLProtocolClient {
public:
    void didReceiveResponse(const URLResponse& response) override {
        std::lock_guard lock(mutex_);
        // Only the first response counts; data before it and anything after the end are ignored,
        // so a late handler cannot alter a result already taken.
        if (!ended_ && !result_.response) result_.response = response;
    }
    void didLoadData(core::Data data) override {
        std::lock_guard lock(mutex_);
        if (!ended_ && result_.response) result_.data.insert(result_.data.end(), data.begin(), data.end());
    }
    void didFinishLoading() override { end(std::nullopt); }
    void didFailWithError(const core::Error& error) override { end(error); }

    // Waits up to `seconds` of real time for the end; false when it did not come.
    bool waitForEnd(core::TimeInterval seconds) {
        std::unique_lock lock(mutex_);
        return ended_changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return ended_; });
    }
    URLLoadResult take() {
        std::lock_guard lock(mutex_);
        return std::move(result_);
    }

private:
    // The first end wins: a time-out reported just after the handler finished leaves the finished
    // result in place.
    void end(std::optional<core::Error> error) {
        {
            std::lock_guard lock(mutex_);
            if (ended_) return;
            ended_ = true;
            result_.error = std::move(error);
        }
        ended_changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable ended_changed_;
    URLLoadResult result_;
    bool ended_ = false;
};

std::string failingURL(const URLRequest& request) { return request.url() ? request.url()->absoluteString() : ""; }

}  // namespace

// Hands every result to the connection on the main run loop, if it still lives.
// Results that arrive together go over in one main-loop task, in their order; on
// the worker thread that task joins the turn's batch.
class URLConnection::MainThreadClient : public URLProtocolClient,
                                        public std::enable_shared_from_this<MainThreadClient> {
public:
    MainThreadClient(std::weak_ptr<URLConnection> connection, std::uint64_t generation)
        : connection_(std::move(connection)), generation_(generation) {}

    void didReceiveResponse(const URLResponse& response) override {
        post([response](URLConnection& connection) { connection.handleResponse(response); });
    }
    void didLoadData(core::Data data) override {
        post([data = std::move(data)](URLConnection& connection) { connection.handleData(data); });
    }
    void didFinishLoading() override {
        post([](URLConnection& connection) { connection.handleEnd(std::nullopt); });
    }
    void didFailWithError(const core::Error& error) override {
        post([error](URLConnection& connection) { connection.handleEnd(error); });
    }

private:
    using Delivery = std::function<void(URLConnection&)>;

    void post(Delivery delivery) {
        bool first;
        {
            std::lock_guard lock(mutex_);
            first = pending_.empty();
            pending_.push_back(std::move(delivery));
        }
        // Only the delivery that finds the list empty queues a task. A response and two data
        // pieces posted before the main loop turns make one task with three deliveries.
        if (first) MainQueueBatch::post([client = shared_from_this()] { client->deliverPending(); });
    }

    void deliverPending() {
        std::vector<Delivery> deliveries;
        {
            std::lock_guard lock(mutex_);
            // Swapped out under the lock so that delegates run without it; a result posted
            // meanwhile finds the list empty and queues a new task.
            deliveries.swap(pending_);
        }
        for (auto& delivery : deliveries) {
            auto alive = connection_.lock();
            // Checked before each delivery, since the one before may have dropped the connection
            // or moved it to a new generation by following a redirect.
            if (!alive || alive->generation_ != generation_) return;
            delivery(*alive);
        }
    }

    std::weak_ptr<URLConnection> connection_;
    const std::uint64_t generation_;
    std::mutex mutex_;
    std::vector<Delivery> pending_;
};

std::shared_ptr<URLConnection> URLConnection::start(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate) {
    SOLVRA_ASSERT_MAIN_THREAD();
    // The constructor is private, so make_shared cannot be used. begin() needs weak_from_this(),
    // which works only once a shared_ptr owns the object.
    std::shared_ptr<URLConnection> connection(new URLConnection(std::move(request), std::move(delegate)));
    connection->begin();
    return connection;
}

URLConnection::URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate)
    : request_(request),
      firstRequest_(std::move(request)),
      delegate_(std::move(delegate)),
      end_([this](const std::optional<core::Error>& error) { tellDelegateEnd(error); }) {}

URLConnection::~URLConnection() {
    // An end still pending here means the last handle went away during the load; the load stops
    // and the delegate is not told.
    if (!end_) return;
    stopLoading();
    end_.drop();
}

void URLConnection::begin() {
    auto client = std::make_shared<MainThreadClient>(weak_from_this(), ++generation_);
    handler_ = URLProtocolRegistry::handlerFor(request_);
    if (handler_) {
        handler_->startLoading(request_, client);
        return;
    }
    if (auto error = loadabilityError(request_)) {
        // Goes through the client rather than straight to handleEnd, so the delegate hears of it
        // on a later main-loop turn, after start() has returned.
        client->didFailWithError(*error);
        return;
    }
    const bool followRedirects = !(delegate_ && delegate_->decidesOnRedirects());
    transferId_ = CurlWorker::shared().start(std::make_unique<CurlTransfer>(request_, client, followRedirects));
    // Only network loads get a timer; a protocol handler's asynchronous load has no time limit
    // here.
    scheduleTimeout();
}

// Restarted by the response and by each data piece, so it limits silence, not total time: with 60
// s, a load may run for minutes if no gap reaches 60 s.
void URLConnection::scheduleTimeout() {
    if (timeoutTimer_) timeoutTimer_->cancel();
    core::TimeInterval seconds = request_.timeoutInterval() > 0 ? request_.timeoutInterval() : URLRequest::kDefaultTimeout;
    timeoutTimer_ = core::RunLoop::main().schedule(seconds, [connection = weak_from_this()] {
        if (auto alive = connection.lock()) alive->timeOut();
    });
}

void URLConnection::timeOut() {
    if (!end_) return;
    stopLoading();
    handleEnd(URLError::make(URLError::TimedOut, failingURL(request_)));
}

void URLConnection::handleResponse(const URLResponse& response) {
    if (!end_ || responseReceived_) return;
    if (!handler_ && delegate_ && delegate_->decidesOnRedirects() && HTTPRedirect::isRedirect(response)) {
        followRedirect(response);
        return;
    }
    responseReceived_ = true;
    if (timeoutTimer_) scheduleTimeout();
    auto delegate = delegate_;
    if (delegate) delegate->connectionDidReceiveResponse(*this, response);
}

void URLConnection::followRedirect(const URLResponse& response) {
    // What the redirect response still sends is dropped with its transfer.
    stopLoading();
    // Deliveries from the old request that still wait in the same batch now fail the generation
    // check.
    ++generation_;
    HTTPRedirect::Step step = HTTPRedirect::next(firstRequest_, request_, response, ++redirects_);
    if (!step.request) {
        handleEnd(step.error);
        return;
    }
    auto delegate = delegate_;
    auto next = delegate->connectionWillSendRequest(*this, *step.request, response);
    if (!end_) return;  // cancelled by the delegate
    if (!next) {
        cancel();
        return;
    }
    // A step can hold both a request and an error: the delegate is asked first, and the error ends
    // the load only if the delegate chose to go on.
    if (step.error) {
        handleEnd(step.error);
        return;
    }
    request_ = std::move(*next);
    begin();
}

void URLConnection::handleData(const core::Data& data) {
    if (!end_ || !responseReceived_) return;
    if (timeoutTimer_) scheduleTimeout();
    auto delegate = delegate_;
    if (delegate) delegate->connectionDidReceiveData(*this, data);
}

void URLConnection::handleEnd(const std::optional<core::Error>& error) {
    if (!end_) return;
    if (timeoutTimer_) timeoutTimer_->cancel();
    timeoutTimer_.reset();
    handler_.reset();
    end_(error);
}

void URLConnection::tellDelegateEnd(const std::optional<core::Error>& error) {
    // Moved to a local first, so the connection has let go of the delegate before the call, yet
    // the delegate lives until the call returns.
    auto delegate = std::move(delegate_);
    delegate_.reset();
    if (!delegate) return;
    if (error)
        delegate->connectionDidFailWithError(*this, *error);
    else
        delegate->connectionDidFinishLoading(*this);
}

void URLConnection::cancel() {
    if (!end_) return;
    // Dropped before stopLoading, so a cancel() made while the handler is being stopped finds the
    // load already ended and returns.
    end_.drop();
    stopLoading();
    auto delegate = std::move(delegate_);
    delegate_.reset();
}

void URLConnection::stopLoading() {
    if (timeoutTimer_) timeoutTimer_->cancel();
    timeoutTimer_.reset();
    if (transferId_) CurlWorker::shared().stop(transferId_);
    transferId_ = 0;
    if (auto handler = std::move(handler_)) handler->stopLoading(request_);
}

URLLoadResult URLConnection::sendSynchronousRequest(const URLRequest& request) {
    auto client = std::make_shared<CollectingClient>();
    if (auto handler = URLProtocolRegistry::handlerFor(request)) {
        handler->startLoading(request, client);
        core::TimeInterval seconds = request.timeoutInterval() > 0 ? request.timeoutInterval() : URLRequest::kDefaultTimeout;
        // Bounds the handler's whole load, unlike the asynchronous timer. The handler is stopped
        // first, then the client records the time-out for take() to return.
        if (!client->waitForEnd(seconds)) {
            handler->stopLoading(request);
            client->didFailWithError(URLError::make(URLError::TimedOut, failingURL(request)));
        }
        return client->take();
    }
    if (auto error = loadabilityError(request)) return URLLoadResult{std::nullopt, {}, error};
    CurlMultiLoop loop;
    loop.add(1, std::make_unique<CurlTransfer>(request, client));
    while (!loop.empty()) loop.runOnce(std::chrono::milliseconds(100));
    return client->take();
}

}  // namespace net
