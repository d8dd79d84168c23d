/*
 * Turns Set-Cookie fields into cookies and decides which URLs a cookie goes to. parseSetCookie
 * starts from the host and directory of the URL and lets the attributes after the first semicolon
 * override them; an Expires value is cut into tokens and read by parseCookieDate. matches later
 * applies the same domain test that guarded the Domain attribute, then the scheme and the path.
 * Hosts are put in lower case first, because the comparisons themselves are exact.
 */
#include "net/HTTPCookie.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <ctime>
#include <vector>

#include "net/HTTPHeaderFields.h"

namespace net {

namespace {

std::string trim(std::string_view text) {
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Callers pass at most four checked digits, so the value cannot overflow.
int toInt(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

bool isIPAddress(const std::string& host) {
    return host.find(':') != std::string::npos ||
           (!host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; }));
}

// The suffix must start right after a dot: a.example.com matches example.com, badexample.com does
// not. The size test comes before the index arithmetic, which would otherwise wrap below zero.
bool domainMatches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    return !isIPAddress(host) && host.size() > domain.size() &&
           host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

// The prefix must end at a path boundary: /docs covers /docs/a but not /docsets. Equal paths have
// returned by the last line, so a request path with this prefix is longer and the index is in
// range.
bool pathMatches(const std::string& requestPath, const std::string& cookiePath) {
    if (requestPath == cookiePath) return true;
    if (requestPath.compare(0, cookiePath.size(), cookiePath) != 0) return false;
    return cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

// The directory of the URL's path, without its last slash: /a/b gives /a, /a/b/ gives /a/b, and /a
// gives /.
std::string defaultPath(const core::URL& url) {
    std::string path = url.path();
    if (path.empty() || path.front() != '/') return "/";
    auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string requestPath(const core::URL& url) {
    std::string path = url.path();
    return path.empty() ? "/" : path;
}

// Splits an Expires value into its date tokens (RFC 6265, 5.1.1).
std::vector<std::string_view> dateTokens(std::string_view text) {
    // The ranges leave out the colon (0x3A), so 08:49:37 stays one token, just as digits and
    // letters do.
    auto isDelimiter = [](unsigned char c) {
        return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
               (c >= 0x7B && c <= 0x7E);
    };
    std::vector<std::string_view> tokens;
    size_t start = 0;
    // Runs one step past the end to close the last token; neighbouring delimiters yield no empty
    // tokens.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isDelimiter(static_cast<unsigned char>(text[i]))) {
            if (i > start) tokens.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return tokens;
}

// Reads three groups of one or two digits with colons between them. The outputs are written only
// on success, so a token that fails leaves the caller's values alone.
bool parseTime(std::string_view token, int& hour, int& minute, int& second) {
    int parts[3];
    for (int& part : parts) {
        size_t digits = 0;
        while (digits < token.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(token[digits]))) ++digits;
        if (digits == 0 || digits > 2) return false;
        part = toInt(token.substr(0, digits));
        token.remove_prefix(digits);
        // Comparing addresses tells the last group, which needs no colon after it.
        if (&part != &parts[2]) {
            if (token.empty() || token.front() != ':') return false;
            token.remove_prefix(1);
        }
    }
    if (!token.empty() && std::isdigit(static_cast<unsigned char>(token.front()))) return false;
    hour = parts[0];
    minute = parts[1];
    second = parts[2];
    return true;
}

// Only the first three letters count, so Nov and November both give 10. The result is zero-based,
// as tm_mon expects.
int monthOf(std::string_view token) {
    static constexpr std::array<const char*, 12> months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                           "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3) return -1;
    std::string prefix = lowercase(std::string(token.substr(0, 3)));
    for (size_t i = 0; i < months.size(); ++i)
        if (prefix == months[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::optional<core::Date> parseCookieDate(const std::string& text) {
    int hour = -1, minute = -1, second = -1, day = -1, month = -1, year = -1;
    bool haveTime = false;
    // Each token goes to the first field that is still unset and accepts it. In "Sun, 06 Nov 1994
    // 08:49:37 GMT", Sun fits nothing, 06 is the day, Nov the month, 1994 the year, and GMT is
    // ignored. The day is tried before the year, so in "06 Nov 94" the 06 is the day and 94 the
    // year.
    for (auto token : dateTokens(text)) {
        if (!haveTime && parseTime(token, hour, minute, second)) {
            haveTime = true;
        } else if (day < 0 && token.size() <= 2 && allDigits(token)) {
            day = toInt(token);
        } else if (month < 0 && monthOf(token) >= 0) {
            month = monthOf(token);
        } else if (year < 0 && token.size() >= 2 && token.size() <= 4 && allDigits(token)) {
            year = toInt(token);
        }
    }
    // Two-digit years are widened: 94 becomes 1994 and 25 becomes 2025. Three-digit years stay as
    // they are and fail the 1601 limit below.
    if (year >= 70 && year <= 99) year += 1900;
    if (year >= 0 && year <= 69) year += 2000;
    // Fields never found are still -1 and fail here too.
    if (!haveTime || day < 1 || day > 31 || month < 0 || year < 1601 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm reads the fields as UTC; mktime would apply the local time zone.
    return core::Date(static_cast<core::TimeInterval>(timegm(&parts)));
}

std::optional<HTTPCookie> HTTPCookie::parseSetCookie(const std::string& field, const core::URL& url, core::Date now) {
    std::string_view rest(field);
    auto semicolon = rest.find(';');
    // Without a semicolon the position is npos, and substr then takes the whole field.
    std::string_view pair = rest.substr(0, semicolon);
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    auto equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    HTTPCookie cookie;
    // Only the first equals sign separates, so a=b=c is the cookie a with the value b=c.
    cookie.name = trim(pair.substr(0, equals));
    cookie.value = trim(pair.substr(equals + 1));
    if (cookie.name.empty()) return std::nullopt;

    std::string host = lowercase(url.host());
    if (host.empty()) return std::nullopt;
    cookie.domain = host;
    cookie.path = defaultPath(url);
    // Kept apart until the end, so that Max-Age wins over Expires in whichever order they come.
    std::optional<core::Date> expires, maxAgeExpiry;
    while (!rest.empty()) {
        semicolon = rest.find(';');
        std::string_view attribute = rest.substr(0, semicolon);
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        equals = attribute.find('=');
        std::string name = lowercase(trim(attribute.substr(0, equals)));
        std::string value = equals == std::string_view::npos ? std::string() : trim(attribute.substr(equals + 1));
        if (name == "expires") {
            expires = parseCookieDate(value);
        } else if (name == "max-age") {
            bool negative = !value.empty() && value.front() == '-';
            std::string digits = negative ? value.substr(1) : value;
            // A Max-Age that is not a number is skipped and leaves an earlier one in force.
            if (!allDigits(digits)) continue;
            // Longer numbers are capped before conversion, since stoll throws when the value does
            // not fit.
            double seconds = digits.size() > 12 ? 1e12 : static_cast<double>(std::stoll(digits));
            // Zero or a negative age gives a date in 1970, so the cookie counts as expired and
            // storing it removes its predecessor.
            maxAgeExpiry = negative || seconds == 0 ? core::Date(0) : now.addingTimeInterval(seconds);
        } else if (name == "domain" && !value.empty()) {
            std::string domain = lowercase(value.front() == '.' ? value.substr(1) : value);
            if (domain.empty() || !domainMatches(host, domain)) return std::nullopt;
            cookie.domain = domain;
            cookie.hostOnly = domain == host;
        } else if (name == "path") {
            // A value without a leading slash leaves the path found so far.
            if (!value.empty() && value.front() == '/') cookie.path = value;
        } else if (name == "secure") {
            cookie.secure = true;
        } else if (name == "httponly") {
            cookie.httpOnly = true;
        }
    }
    cookie.expires = maxAgeExpiry ? maxAgeExpiry : expires;
    return cookie;
}

bool HTTPCookie::matches(const core::URL& url) const {
    std::string host = lowercase(url.host());
    bool hostMatches = hostOnly ? host == domain : domainMatches(host, domain);
    if (!hostMatches) return false;
    if (secure && url.scheme() != "https") return false;
    return pathMatches(requestPath(url), path);
}

// The value, flags and expiry play no part, so a cookie can be replaced by one that differs in
// them.
bool HTTPCookie::sameIdentity(const HTTPCookie& other) const {
    return name == other.name && domain == other.domain && path == other.path;
}

}  // namespace net
