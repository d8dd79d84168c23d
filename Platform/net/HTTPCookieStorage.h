#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/URL.h"
#include "net/HTTPCookie.h"
#include "net/HTTPHeaderFields.h"
#include "net/URLResponse.h"

namespace net {

// Cookies kept per domain and path. Thread-safe. Cookies with an expiry date are
// written to the storage's file (atomically) after each change; session cookies
// live only in memory.
class HTTPCookieStorage {
public:
    enum class AcceptPolicy { Always, Never };

    // The process's storage, kept in Library/Cookies of the standard folders.
    static HTTPCookieStorage& shared();
    // A storage kept in `file`; an empty path keeps it in memory only.
    explicit HTTPCookieStorage(std::string file);

    AcceptPolicy acceptPolicy() const;
    void setAcceptPolicy(AcceptPolicy policy);

    // Replaces a cookie of the same name, domain and path; an expired cookie only
    // removes that one.
    void setCookie(const HTTPCookie& cookie);
    // Stores the Set-Cookie fields of a response received from `url`.
    void setCookiesFromHeaderLines(const URLResponse::HeaderLines& lines, const core::URL& url);

    std::vector<HTTPCookie> cookies() const;
    // The unexpired cookies to send to `url`, longest path first.
    std::vector<HTTPCookie> cookiesForURL(const core::URL& url) const;
    // {"Cookie": "a=1; b=2"}, or no field for no cookies.
    static HTTPHeaderFields requestHeaderFields(const std::vector<HTTPCookie>& cookies);

    void deleteCookie(const HTTPCookie& cookie);
    void deleteCookiesNamed(const std::string& name);
    void deleteAllCookiesExceptNamed(const std::string& name);
    void deleteAllCookies();

    // Reads the file again, replacing what is in memory.
    void reload();
    const std::string& file() const { return file_; }

private:
    // The standard folders move with SOLVRA_HOME; the shared storage follows them.
    void followFile(const std::string& file);
    void removeExpiredLocked();
    void saveLocked() const;

    std::string file_;
    mutable std::mutex mutex_;
    std::vector<HTTPCookie> cookies_;
    AcceptPolicy policy_ = AcceptPolicy::Always;
};

}  // namespace net
