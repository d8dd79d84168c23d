#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/URLProtocolHandler.h"

namespace net {

// The process's registered protocol handlers. The most recently registered handler
// that can handle a request gets it.
class URLProtocolRegistry {
public:
    static void registerHandler(std::shared_ptr<URLProtocolHandler> handler);
    static void unregisterHandler(const std::shared_ptr<URLProtocolHandler>& handler);
    static void unregisterAll();
    // The handler for the request, or none.
    static std::shared_ptr<URLProtocolHandler> handlerFor(const URLRequest& request);
};

}  // namespace net
