#pragma once

#include <optional>

#include "core/Error.h"
#include "core/Value.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"

namespace net {

class URLConnection;

// Receives a connection's results on the main thread, in order: the response, data
// pieces, then exactly one of finished or failed.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    // When true, the connection asks connectionWillSendRequest before it follows each
    // redirect; otherwise it follows them unasked.
    virtual bool decidesOnRedirects() const { return false; }
    // The request a redirect leads to (already checked against HTTPRedirect's rules), and
    // the redirect response: the request to send on, or nullopt to end the load here, as
    // cancel() does.
    virtual std::optional<URLRequest> connectionWillSendRequest(URLConnection& /*connection*/, const URLRequest& request,
                                                                const URLResponse& /*redirectResponse*/) {
        return request;
    }
    virtual void connectionDidReceiveResponse(URLConnection& /*connection*/, const URLResponse& /*response*/) {}
    virtual void connectionDidReceiveData(URLConnection& /*connection*/, const core::Data& /*data*/) {}
    virtual void connectionDidFinishLoading(URLConnection& /*connection*/) {}
    virtual void connectionDidFailWithError(URLConnection& /*connection*/, const core::Error& /*error*/) {}
};

}  // namespace net
