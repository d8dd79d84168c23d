#pragma once

#include <cstdint>
#include <memory>

#include "core/CompletionHandler.h"
#include "core/RunLoop.h"
#include "net/URLConnectionDelegate.h"
#include "net/URLLoadResult.h"
#include "net/URLProtocolHandler.h"
#include "net/URLRequest.h"

namespace net {

// An asynchronous load, started on the main thread. Every result reaches the
// delegate on a later turn of the main run loop, never inside start(). The
// connection holds its delegate until the load ends (finished, failed or
// cancelled); the caller's handle owns the connection, and dropping the last handle
// cancels the load. Redirects are followed, an https load only to https; a delegate that
// decides on redirects is asked before each one (see URLConnectionDelegate).
class URLConnection : public std::enable_shared_from_this<URLConnection> {
public:
    static std::shared_ptr<URLConnection> start(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate);

    // Loads on the calling thread and blocks until the load ends; meant for
    // background threads. The time-out is measured in real time.
    static URLLoadResult sendSynchronousRequest(const URLRequest& request);

    // Ends the load; the delegate hears nothing more. Safe at any time, also inside
    // a delegate callback and after the end.
    void cancel();
    bool isLoading() const { return end_.isPending(); }
    // The request being loaded: the one started with, or the last redirect's.
    const URLRequest& request() const { return request_; }

    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

private:
    class MainThreadClient;

    URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate);
    void begin();
    void scheduleTimeout();
    void timeOut();
    void handleResponse(const URLResponse& response);
    void followRedirect(const URLResponse& response);
    void handleData(const core::Data& data);
    void handleEnd(const std::optional<core::Error>& error);
    void tellDelegateEnd(const std::optional<core::Error>& error);
    void stopLoading();

    URLRequest request_;
    URLRequest firstRequest_;
    int redirects_ = 0;
    std::uint64_t generation_ = 0;  // one per request sent; older results are dropped
    std::shared_ptr<URLConnectionDelegate> delegate_;
    std::shared_ptr<URLProtocolHandler> handler_;
    std::shared_ptr<core::Timer> timeoutTimer_;
    std::uint64_t transferId_ = 0;
    // Tells the delegate the one end of the load: finished or failed.
    core::CompletionHandler<void(const std::optional<core::Error>&)> end_;
    bool responseReceived_ = false;
};

}  // namespace net
