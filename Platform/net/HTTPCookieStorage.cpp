/*
 * Keeps the cookies in a vector guarded by one mutex and mirrors those with an expiry date to a
 * JSON file. reload fills the vector from the file; setCookie and the deletions edit it and
 * rewrite the whole file before releasing the lock, so no other change comes between. Lookups work
 * on a copy of the unexpired cookies. Methods ending in Locked expect the caller to hold the
 * mutex, which is not recursive, so methods that take it must not be called while it is held.
 */
#include "net/HTTPCookieStorage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "net/StandardPaths.h"

namespace net {

namespace {

core::Date now() { return core::Date(core::Clock::shared()->now()); }

// The cookie must have an expiry date, since it is dereferenced here; saveLocked leaves session
// cookies out beforehand.
nlohmann::json toJSON(const HTTPCookie& cookie) {
    return {{"name", cookie.name},         {"value", cookie.value},
            {"domain", cookie.domain},     {"path", cookie.path},
            {"expires", cookie.expires->timeIntervalSince1970()},
            {"hostOnly", cookie.hostOnly}, {"secure", cookie.secure},
            {"httpOnly", cookie.httpOnly}};
}

std::optional<HTTPCookie> fromJSON(const nlohmann::json& object) {
    // The name and the expiry are required; other keys fall back to defaults, such as host-only
    // and the path /.
    if (!object.is_object() || !object.contains("name") || !object.contains("expires")) return std::nullopt;
    HTTPCookie cookie;
    cookie.name = object.value("name", "");
    cookie.value = object.value("value", "");
    cookie.domain = object.value("domain", "");
    cookie.path = object.value("path", "/");
    cookie.expires = core::Date(object.value("expires", 0.0));
    cookie.hostOnly = object.value("hostOnly", true);
    cookie.secure = object.value("secure", false);
    cookie.httpOnly = object.value("httpOnly", false);
    if (cookie.name.empty() || cookie.domain.empty()) return std::nullopt;
    return cookie;
}

}  // namespace

HTTPCookieStorage& HTTPCookieStorage::shared() {
    // The static is built only on the first call. Later calls compare the current path with the
    // one in use and reload when it has moved.
    static HTTPCookieStorage storage(cookiesFilePath());
    storage.followFile(cookiesFilePath());
    return storage;
}

void HTTPCookieStorage::followFile(const std::string& file) {
    {
        // The lock ends with this block because reload takes it again, which would deadlock.
        std::lock_guard lock(mutex_);
        if (file == file_) return;
        file_ = file;
    }
    reload();
}

HTTPCookieStorage::HTTPCookieStorage(std::string file) : file_(std::move(file)) { reload(); }

HTTPCookieStorage::AcceptPolicy HTTPCookieStorage::acceptPolicy() const {
    std::lock_guard lock(mutex_);
    return policy_;
}

void HTTPCookieStorage::setAcceptPolicy(AcceptPolicy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    std::lock_guard lock(mutex_);
    // Erasing first keeps at most one cookie per identity. The replacement goes to the end of the
    // vector, which affects its place among paths of equal length.
    std::erase_if(cookies_, [&](const HTTPCookie& stored) { return stored.sameIdentity(cookie); });
    if (!cookie.isExpired(now())) cookies_.push_back(cookie);
    saveLocked();
}

void HTTPCookieStorage::setCookiesFromHeaderLines(const URLResponse::HeaderLines& lines, const core::URL& url) {
    // The policy is checked once for the whole response. setCookie then locks and saves for each
    // cookie on its own.
    if (acceptPolicy() == AcceptPolicy::Never) return;
    for (const auto& [name, value] : lines) {
        if (!equalsIgnoringCase(name, "Set-Cookie")) continue;
        if (auto cookie = HTTPCookie::parseSetCookie(value, url, now())) setCookie(*cookie);
    }
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    std::lock_guard lock(mutex_);
    std::vector<HTTPCookie> live;
    // One moment for the whole pass, so all cookies are judged by the same time.
    auto at = now();
    for (const auto& cookie : cookies_)
        if (!cookie.isExpired(at)) live.push_back(cookie);
    return live;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const core::URL& url) const {
    std::vector<HTTPCookie> matching;
    // cookies() returns a copy that lives as long as the loop, so moving out of it leaves the
    // storage untouched.
    for (auto& cookie : cookies())
        if (cookie.matches(url)) matching.push_back(std::move(cookie));
    // /docs/a comes before /docs; the stable sort keeps the stored order where lengths are equal.
    std::stable_sort(matching.begin(), matching.end(),
                     [](const HTTPCookie& a, const HTTPCookie& b) { return a.path.size() > b.path.size(); });
    return matching;
}

HTTPHeaderFields HTTPCookieStorage::requestHeaderFields(const std::vector<HTTPCookie>& cookies) {
    if (cookies.empty()) return {};
    std::string value;
    for (const auto& cookie : cookies) {
        if (!value.empty()) value += "; ";
        value += cookie.name + "=" + cookie.value;
    }
    return {{"Cookie", value}};
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const HTTPCookie& stored) { return stored.sameIdentity(cookie); });
    saveLocked();
}

// Matches the exact name, case included, across all domains and paths.
void HTTPCookieStorage::deleteCookiesNamed(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const HTTPCookie& stored) { return stored.name == name; });
    saveLocked();
}

void HTTPCookieStorage::deleteAllCookiesExceptNamed(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const HTTPCookie& stored) { return stored.name != name; });
    saveLocked();
}

void HTTPCookieStorage::deleteAllCookies() {
    std::lock_guard lock(mutex_);
    cookies_.clear();
    saveLocked();
}

void HTTPCookieStorage::reload() {
    std::lock_guard lock(mutex_);
    // Cleared before the file is opened, so a missing or unreadable file leaves the storage empty.
    // Session cookies are lost here too, as the file never holds them.
    cookies_.clear();
    if (file_.empty()) return;
    std::ifstream input(file_, std::ios::binary);
    if (!input) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and so ends in the warning below.
    auto document = nlohmann::json::parse(input, nullptr, false);
    if (!document.is_array()) {
        core::Log::warning("HTTPCookieStorage: ignoring unreadable cookie file " + file_);
        return;
    }
    for (const auto& entry : document)
        if (auto cookie = fromJSON(entry)) cookies_.push_back(*cookie);
    removeExpiredLocked();
}

void HTTPCookieStorage::removeExpiredLocked() {
    auto at = now();
    std::erase_if(cookies_, [&](const HTTPCookie& cookie) { return cookie.isExpired(at); });
}

void HTTPCookieStorage::saveLocked() const {
    if (file_.empty()) return;
    nlohmann::json document = nlohmann::json::array();
    auto at = now();
    for (const auto& cookie : cookies_)
        if (!cookie.isSessionOnly() && !cookie.isExpired(at)) document.push_back(toJSON(cookie));
    std::filesystem::path path(file_);
    // The folder has to exist before the file is written. If either step fails, the warning is
    // logged and the change stays in memory.
    auto saved = core::FileManager::createDirectory(path.parent_path().string(), true);
    // The dumped text is a temporary that lives to the end of this statement, so the view is valid
    // during the call.
    if (saved) saved = core::FileManager::write(file_, std::string_view(document.dump()), true);
    if (!saved) core::Log::warning("HTTPCookieStorage: could not save cookies: " + saved.error().description());
}

}  // namespace net
