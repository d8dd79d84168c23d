#pragma once

#include "core/Error.h"
#include "core/Value.h"
#include "net/URLResponse.h"

namespace net {

// Where a load's results go: a response, data pieces, then finished or failed.
// Callable from any thread; calls after the end, or data before the response, are
// dropped by the receiving connection.
class URLProtocolClient {
public:
    virtual ~URLProtocolClient() = default;
    virtual void didReceiveResponse(const URLResponse& response) = 0;
    virtual void didLoadData(core::Data data) = 0;
    virtual void didFinishLoading() = 0;
    virtual void didFailWithError(const core::Error& error) = 0;
};

}  // namespace net
