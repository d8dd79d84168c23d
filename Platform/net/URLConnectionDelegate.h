#pragma once

#include "core/Error.h"
#include "core/Value.h"
#include "net/URLResponse.h"

namespace net {

class URLConnection;

// Receives a connection's results on the main thread, in order: the response, data
// pieces, then exactly one of finished or failed.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(URLConnection& /*connection*/, const URLResponse& /*response*/) {}
    virtual void connectionDidReceiveData(URLConnection& /*connection*/, const core::Data& /*data*/) {}
    virtual void connectionDidFinishLoading(URLConnection& /*connection*/) {}
    virtual void connectionDidFailWithError(URLConnection& /*connection*/, const core::Error& /*error*/) {}
};

}  // namespace net
