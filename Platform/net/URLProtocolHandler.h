#pragma once

#include <memory>

#include "net/URLProtocolClient.h"
#include "net/URLRequest.h"

namespace net {

// Loads requests for schemes of its own (registered with URLProtocolRegistry).
// Connections, synchronous loads and web views offer every request to the
// registered handlers before any network loading.
class URLProtocolHandler {
public:
    virtual ~URLProtocolHandler() = default;
    virtual bool canHandle(const URLRequest& request) const = 0;
    // Answers through the client, at once or later, or not at all (the request is
    // then just consumed). Called on the thread that started the load.
    virtual void startLoading(const URLRequest& request, std::shared_ptr<URLProtocolClient> client) = 0;
    // The load was cancelled; nothing the client receives afterwards is delivered.
    virtual void stopLoading(const URLRequest& /*request*/) {}
};

}  // namespace net
