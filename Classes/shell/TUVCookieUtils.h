#pragma once

#include <functional>
#include <optional>
#include <string>

#include "net/HTTPCookie.h"
#include "net/HTTPCookieStorage.h"

// The "appVersion" cookie that tells the bank's mobile web site it is shown inside this app,
// and clean-ups of the shared cookie store that tell that cookie apart by its value.
class TUVCookieUtils {
public:
    static constexpr const char* kCookieName = "appVersion";
    static constexpr const char* kValuePrefix = "TUVApp_iOS_";
    static constexpr double kLifetime = 2629743;  // one average month

    // Sets the store to accept every cookie and stores the cookie; nothing is stored when
    // "MobileBankURLKey" gives no address with a host.
    static void setTUVAppVersionCookie(net::HTTPCookieStorage& storage = net::HTTPCookieStorage::shared());
    static void deleteCookiesExceptTUVAppVersionCookie(net::HTTPCookieStorage& storage = net::HTTPCookieStorage::shared());
    static void deleteTUVAppVersionCookie(net::HTTPCookieStorage& storage = net::HTTPCookieStorage::shared());

    // The cookie for the host and bundle version, created now.
    static net::HTTPCookie appVersionCookie(const std::string& host, const std::string& bundleVersion);
    // The host of the localized "MobileBankURLKey" address.
    static std::optional<std::string> mobileBankHost();
};

// Deletes every cookie of the store that the predicate picks, with a log line each.
void deleteCookies(net::HTTPCookieStorage& storage, const std::function<bool(const net::HTTPCookie&)>& predicate);
