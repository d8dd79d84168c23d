/*
 * Marks requests to the mobile bank with an app-version cookie and clears cookies by a test on
 * their value. Both clean-ups share one delete loop and one test, so what counts as the app's
 * cookie is decided in a single place.
 */
#include "shell/TUVCookieUtils.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Bundle.h"
#include "core/Date.h"
#include "core/Log.h"
#include "core/URL.h"

namespace {

// Looks for the prefix anywhere in the value and ignores the name, so a cookie called "appVersion"
// with some other value is not counted.
bool isAppVersionCookie(const net::HTTPCookie& cookie) {
    return cookie.value.find(TUVCookieUtils::kValuePrefix) != std::string::npos;
}

std::string bundleVersion() {
    auto version = core::Bundle::main()->objectForInfoDictionaryKey("CFBundleVersion");
    return version && version->asString() ? *version->asString() : std::string();
}

}  // namespace

void deleteCookies(net::HTTPCookieStorage& storage, const std::function<bool(const net::HTTPCookie&)>& predicate) {
    for (const auto& cookie : storage.cookies()) {
        if (!predicate(cookie)) continue;
        core::Log::write("Deleting cookie");
        storage.deleteCookie(cookie);
    }
}

std::optional<std::string> TUVCookieUtils::mobileBankHost() {
    auto url = core::URL::parse(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MobileBankURLKey", ""));
    if (!url || url->host().empty()) return std::nullopt;
    return url->host();
}

net::HTTPCookie TUVCookieUtils::appVersionCookie(const std::string& host, const std::string& version) {
    net::HTTPCookie cookie;
    cookie.name = kCookieName;
    cookie.value = std::string(kValuePrefix) + version;
    cookie.domain = host;
    cookie.path = "/";
    // The lifetime is in seconds, about 30.4 days, and counts from this call, so each launch that
    // stores the cookie renews it.
    cookie.expires = core::Date::now().addingTimeInterval(kLifetime);
    return cookie;
}

void TUVCookieUtils::setTUVAppVersionCookie(net::HTTPCookieStorage& storage) {
    // Comes before the host check, so the policy changes even when no cookie can be made.
    storage.setAcceptPolicy(net::HTTPCookieStorage::AcceptPolicy::Always);
    auto host = mobileBankHost();
    if (!host) return;
    storage.setCookie(appVersionCookie(*host, bundleVersion()));
}

void TUVCookieUtils::deleteCookiesExceptTUVAppVersionCookie(net::HTTPCookieStorage& storage) {
    // The negated test makes this the exact complement of the method below: each cookie is picked
    // by one of the two, never by both.
    deleteCookies(storage, [](const net::HTTPCookie& cookie) { return !isAppVersionCookie(cookie); });
}

void TUVCookieUtils::deleteTUVAppVersionCookie(net::HTTPCookieStorage& storage) {
    deleteCookies(storage, isAppVersionCookie);
}
