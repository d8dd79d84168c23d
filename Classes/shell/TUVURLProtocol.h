#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/URL.h"
#include "net/URLProtocolHandler.h"
#include "shell/URLQueryComponents.h"

// Command URLs of the app's own scheme, from other programs and from every web view of the
// app: "dedizir://openApplet?appletName=MainMenuCurrencyKey" posts "OpenApplet" with the
// applet's title key on the main queue. Only the methods of the table post anything.
class TUVURLProtocol : public net::URLProtocolHandler {
public:
    static constexpr const char* kScheme = "dedizir";
    static constexpr const char* kOpenAppletMethod = "openApplet";
    static constexpr const char* kOpenAppletNotification = "OpenApplet";
    static constexpr const char* kAppletNameKey = "appletName";
    // The notification's user-info key holding the applet's title key, when there is one.
    static constexpr const char* kObjectKey = "object";

    // Registers with URL loading once per process.
    static void registerTUVURLProtocol();
    // The scheme as written, compared exactly ("DEDIZIR" is not handled).
    static bool canHandleURL(const core::URL& url);
    static bool canInitWithRequest(const net::URLRequest& request);
    static net::URLRequest canonicalRequestForRequest(const net::URLRequest& request) { return request; }
    static void handleOpenURL(const core::URL& url);
    static std::optional<std::string> objectForMethodName(const std::string& method, const QueryComponents& params);
    static void handleMethodName(const std::string& method, const QueryComponents& params);
    // Method name → notification name.
    static const std::map<std::string, std::string>& methodTable();
    // The applet title key a posted "OpenApplet" carries, or nullopt.
    static std::optional<std::string> appletNameOf(const core::Value::Dictionary& userInfo);

    bool canHandle(const net::URLRequest& request) const override { return canInitWithRequest(request); }
    // Handles the URL, then ends the load as cancelled so that no web view waits for it.
    void startLoading(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client) override;
    void stopLoading(const net::URLRequest&) override {}
};
