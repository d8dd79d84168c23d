/*
 * Translates cookies between the app's shared storage and the web engine's cookie manager. A push
 * counts the engine's asynchronous answers and continues after the last. Each change in the engine
 * starts a pull, which stores only cookies that differ from those known. That comparison also
 * keeps a push from writing the same cookies straight back.
 */
#include "host/WebKitCookieBridge.h"

#include <webkit2/webkit2.h>

#include <cmath>
#include <memory>

#include "net/HTTPCookieStorage.h"

namespace host {

namespace {

SoupCookie* toSoup(const net::HTTPCookie& cookie) {
    // A leading dot makes the cookie one for the domain and its subdomains.
    std::string domain = cookie.hostOnly ? cookie.domain : "." + cookie.domain;
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), domain.c_str(), cookie.path.c_str(), -1);
    // A cookie without an expiry keeps the -1 given above and lasts for the session. An expiry of
    // 10.7 seconds is sent as 10, since the engine's date is built from whole seconds.
    if (cookie.expires) {
        GDateTime* expires = g_date_time_new_from_unix_utc(gint64(std::floor(cookie.expires->timeIntervalSince1970())));
        soup_cookie_set_expires(soup, expires);
        g_date_time_unref(expires);
    }
    soup_cookie_set_secure(soup, cookie.secure);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    return soup;
}

net::HTTPCookie fromSoup(SoupCookie* soup) {
    net::HTTPCookie cookie;
    cookie.name = soup_cookie_get_name(soup);
    cookie.value = soup_cookie_get_value(soup);
    std::string domain = soup_cookie_get_domain(soup);
    // This reverses toSoup(): \".example.com\" becomes the domain \"example.com\" with hostOnly
    // false, while \"example.com\" stays as it is with hostOnly true.
    cookie.hostOnly = domain.empty() || domain.front() != '.';
    cookie.domain = cookie.hostOnly ? domain : domain.substr(1);
    for (auto& c : cookie.domain) c = char(g_ascii_tolower(c));
    cookie.path = soup_cookie_get_path(soup) ? soup_cookie_get_path(soup) : "/";
    if (GDateTime* expires = soup_cookie_get_expires(soup)) cookie.expires = core::Date(double(g_date_time_to_unix(expires)));
    cookie.secure = soup_cookie_get_secure(soup);
    cookie.httpOnly = soup_cookie_get_http_only(soup);
    return cookie;
}

// Identity alone would hide a page's update to an existing cookie, so the value, expiry and flags
// are compared too.
bool sameCookie(const net::HTTPCookie& a, const net::HTTPCookie& b) {
    return a.sameIdentity(b) && a.value == b.value && a.expires == b.expires && a.hostOnly == b.hostOnly &&
           a.secure == b.secure && a.httpOnly == b.httpOnly;
}

// The cookies still on their way to the engine, and what runs when they are all there.
struct PendingPush {
    int left = 0;
    std::function<void()> then;
};

}  // namespace

WebKitCookieBridge::WebKitCookieBridge(WebKitCookieManager* manager) : manager_(manager) {
    // The handler receives a plain pointer to the bridge, so the destructor disconnects it.
    g_signal_connect(manager_, "changed", G_CALLBACK(+[](WebKitCookieManager*, gpointer self) {
                         static_cast<WebKitCookieBridge*>(self)->pullEngineCookies();
                     }),
                     this);
}

WebKitCookieBridge::~WebKitCookieBridge() { g_signal_handlers_disconnect_by_data(manager_, this); }

void WebKitCookieBridge::pushAppCookies(std::function<void()> then) {
    auto cookies = net::HTTPCookieStorage::shared().cookies();
    if (cookies.empty()) {
        then();
        return;
    }
    // Owned by the callbacks: the last one to come back runs `then` and frees it.
    auto* pending = new PendingPush{int(cookies.size()), std::move(then)};
    for (const auto& cookie : cookies) {
        SoupCookie* soup = toSoup(cookie);
        webkit_cookie_manager_add_cookie(
            manager_, soup, nullptr,
            +[](GObject* manager, GAsyncResult* result, gpointer data) {
                // The result is not examined: a cookie the engine refuses still counts as
                // answered, and the page load is not held up by it.
                webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
                std::unique_ptr<PendingPush> push(static_cast<PendingPush*>(data));
                if (--push->left > 0) {
                    // Other callbacks still use the object, so ownership is let go without freeing
                    // it.
                    push.release();
                    return;
                }
                push->then();
            },
            pending);
        soup_cookie_free(soup);
    }
}

void WebKitCookieBridge::pullEngineCookies() {
    webkit_cookie_manager_get_all_cookies(
        manager_, nullptr,
        +[](GObject* manager, GAsyncResult* result, gpointer) {
            // The callback uses the shared storage and not the bridge, so it can finish after the
            // bridge is gone.
            GList* list = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
            auto& storage = net::HTTPCookieStorage::shared();
            auto known = storage.cookies();
            for (GList* item = list; item; item = item->next) {
                net::HTTPCookie cookie = fromSoup(static_cast<SoupCookie*>(item->data));
                bool present = false;
                for (const auto& k : known) present = present || sameCookie(k, cookie);
                if (!present) storage.setCookie(cookie);
            }
            g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        },
        nullptr);
}

}  // namespace host
