#pragma once

#include <optional>
#include <string>

#include "core/Date.h"
#include "core/URL.h"

namespace net {

// One cookie. A host-only cookie matches its domain exactly; otherwise the domain
// and its subdomains match. A cookie without an expiry date lasts for the session.
struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain;  // lower case, without a leading dot
    std::string path = "/";
    std::optional<core::Date> expires;
    bool hostOnly = true;
    bool secure = false;
    bool httpOnly = false;

    // Parses one Set-Cookie field received from `url`; nullopt when the field is not
    // a cookie or names a domain the URL may not set. `now` anchors Max-Age.
    static std::optional<HTTPCookie> parseSetCookie(const std::string& field, const core::URL& url, core::Date now);

    bool isExpired(core::Date now) const { return expires && *expires <= now; }
    bool isSessionOnly() const { return !expires; }
    bool matches(const core::URL& url) const;
    // Same name, domain and path: the one replaces the other.
    bool sameIdentity(const HTTPCookie& other) const;
};

// RFC 6265 date parsing of an Expires attribute; nullopt when it is not a date.
std::optional<core::Date> parseCookieDate(const std::string& text);

}  // namespace net
