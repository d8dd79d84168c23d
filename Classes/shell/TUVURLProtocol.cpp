/*
 * Turns URLs of one custom scheme into notifications inside the app. A URL comes in through
 * handleOpenURL, either directly or from startLoading once the handler is registered. The URL's
 * host is the method name, which methodTable maps to a notification name, and its query may supply
 * one object. handleMethodName then queues the post on the main queue, and a receiver reads the
 * object back with appletNameOf.
 */
#include "shell/TUVURLProtocol.h"

#include <mutex>

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"

namespace {

// Reads the raw text up to the first colon, so letter case is kept; without a colon, find returns
// npos and the whole text comes back.
std::string schemeAsWritten(const core::URL& url) {
    const std::string& text = url.absoluteString();
    return text.substr(0, text.find(':'));
}

std::shared_ptr<TUVURLProtocol>& registeredHandler() {
    static std::shared_ptr<TUVURLProtocol> handler;
    return handler;
}

}  // namespace

const std::map<std::string, std::string>& TUVURLProtocol::methodTable() {
    static const std::map<std::string, std::string> table{{kOpenAppletMethod, kOpenAppletNotification}};
    return table;
}

void TUVURLProtocol::registerTUVURLProtocol() {
    static std::once_flag once;
    std::call_once(once, [] {
        registeredHandler() = std::make_shared<TUVURLProtocol>();
        net::URLProtocolRegistry::registerHandler(registeredHandler());
    });
}

bool TUVURLProtocol::canHandleURL(const core::URL& url) { return schemeAsWritten(url) == kScheme; }

bool TUVURLProtocol::canInitWithRequest(const net::URLRequest& request) {
    return request.url() && canHandleURL(*request.url());
}

void TUVURLProtocol::handleOpenURL(const core::URL& url) {
    handleMethodName(url.host(), queryComponents(url));
}

std::optional<std::string> TUVURLProtocol::objectForMethodName(const std::string& method,
                                                               const QueryComponents& params) {
    if (method != kOpenAppletMethod) return std::nullopt;
    auto found = params.find(kAppletNameKey);
    // This tests the list of values, not their text; when the key is repeated, the first value
    // wins.
    if (found == params.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
}

void TUVURLProtocol::handleMethodName(const std::string& method, const QueryComponents& params) {
    auto entry = methodTable().find(method);
    if (entry == methodTable().end()) {
        core::Log::write("TUVURLProtocol: ignoring command URL with unknown method");
        return;
    }
    core::Value::Dictionary userInfo;
    // Without an object the notification is still posted, just with no kObjectKey entry.
    if (auto object = objectForMethodName(method, params)) userInfo[kObjectKey] = *object;
    std::string name = entry->second;
    // Name and user info are captured by value because the block can run after this method has
    // returned.
    core::dispatchMain([name, userInfo] { core::NotificationCenter::defaultCenter().post(name, nullptr, userInfo); });
}

std::optional<std::string> TUVURLProtocol::appletNameOf(const core::Value::Dictionary& userInfo) {
    auto found = userInfo.find(kObjectKey);
    if (found == userInfo.end() || !found->second.asString()) return std::nullopt;
    return *found->second.asString();
}

void TUVURLProtocol::startLoading(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client) {
    if (request.url()) handleOpenURL(*request.url());
    if (client)
        client->didFailWithError(net::URLError::make(net::URLError::Cancelled,
                                                     request.url() ? request.url()->absoluteString() : ""));
}
