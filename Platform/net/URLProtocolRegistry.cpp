/*
 * Keeps one mutex-guarded list of protocol handlers in order of registration and searches it from
 * the newest back.
 */
#include "net/URLProtocolRegistry.h"

#include <algorithm>

namespace net {

namespace {
std::mutex registryMutex;
std::vector<std::shared_ptr<URLProtocolHandler>>& handlers() {
    static std::vector<std::shared_ptr<URLProtocolHandler>> registered;
    return registered;
}
}  // namespace

void URLProtocolRegistry::registerHandler(std::shared_ptr<URLProtocolHandler> handler) {
    std::lock_guard lock(registryMutex);
    // Registering a handler again moves it to the newest place instead of listing it twice.
    std::erase(handlers(), handler);
    handlers().push_back(std::move(handler));
}

void URLProtocolRegistry::unregisterHandler(const std::shared_ptr<URLProtocolHandler>& handler) {
    std::lock_guard lock(registryMutex);
    std::erase(handlers(), handler);
}

void URLProtocolRegistry::unregisterAll() {
    std::lock_guard lock(registryMutex);
    handlers().clear();
}

std::shared_ptr<URLProtocolHandler> URLProtocolRegistry::handlerFor(const URLRequest& request) {
    std::vector<std::shared_ptr<URLProtocolHandler>> snapshot;
    {
        std::lock_guard lock(registryMutex);
        // Copied so that canHandle runs without the lock and may itself use the registry; the
        // copies also keep handlers alive if they are unregistered meanwhile.
        snapshot = handlers();
    }
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if ((*it)->canHandle(request)) return *it;
    return nullptr;
}

}  // namespace net
