#pragma once

#include <functional>

typedef struct _WebKitCookieManager WebKitCookieManager;

namespace host {

// Keeps the web engine's cookies and net::HTTPCookieStorage::shared() in step: the app's
// cookies are handed to the engine before each page load, and every cookie a page sets is
// copied into the app's storage as it changes.
class WebKitCookieBridge {
public:
    explicit WebKitCookieBridge(WebKitCookieManager* manager);
    ~WebKitCookieBridge();
    WebKitCookieBridge(const WebKitCookieBridge&) = delete;
    WebKitCookieBridge& operator=(const WebKitCookieBridge&) = delete;

    // Hands the app's cookies to the engine, then runs `then` (on the GLib main context).
    void pushAppCookies(std::function<void()> then);

private:
    void pullEngineCookies();

    WebKitCookieManager* manager_;  // the web context's; it outlives the bridge
};

}  // namespace host
