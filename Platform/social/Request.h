#pragma once

#include <memory>

#include "core/Value.h"
#include "net/URLConnection.h"
#include "social/RequestDelegate.h"

namespace social {

// One query to the service. Its JSON reply (read through core JSON) or its error
// reaches the delegate once; cancel() or dropping the last handle ends it silently.
class Request : public std::enable_shared_from_this<Request> {
public:
    static std::shared_ptr<Request> start(net::URLRequest request, std::weak_ptr<RequestDelegate> delegate);
    // A request that fails at once (on a later turn of the main loop).
    static std::shared_ptr<Request> failing(core::Error error, std::weak_ptr<RequestDelegate> delegate);

    void cancel();
    bool isLoading() const { return loading_; }

    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

private:
    class ConnectionDelegate;
    explicit Request(std::weak_ptr<RequestDelegate> delegate) : delegate_(std::move(delegate)) {}
    void finishLoading();
    void fail(const core::Error& error);

    std::weak_ptr<RequestDelegate> delegate_;
    std::shared_ptr<net::URLConnection> connection_;
    int statusCode_ = 0;
    core::Data body_;
    bool loading_ = true;
};

}  // namespace social
