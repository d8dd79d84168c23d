/*
 * Splits an absolute URL into its RFC 3986 components, checks them, and answers later questions
 * without parsing again. split() cuts the text at its delimiters and splitAuthority() takes user,
 * password, host and port out of the authority; URL::parse() then fills parts_, while text_ keeps
 * the string as given. User, password and host are stored decoded, but path, query and fragment
 * stay percent-encoded, with path() and queryItems() decoding on request. A relative reference
 * goes through split(), resolve() and compose() and then the one-argument parse(), so its result
 * meets the same checks.
 */
#include "core/URL.h"

#include <filesystem>

namespace core {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
    switch (c) {
        case '!': case '$': case '&': case '\'': case '(': case ')':
        case '*': case '+': case ',': case ';': case '=': return true;
        default: return false;
    }
}

// True when every character is unreserved, a sub-delimiter, one of `extra`, or a valid %XX.
bool isEncoded(std::string_view text, std::string_view extra) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both hex digits must exist before they are read: for "%4", i + 2 is 2, equal to the
            // size, so the text is refused.
            if (i + 2 >= text.size()) return false;
            if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// The caller must have checked c with isHex(), because whatever is not a digit or a-f is computed
// as if it were A-F.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Decodes in a single pass, so an escaped percent sign is not decoded twice: "%2541" gives "%41",
// not "A". A '%' without two hex digits after it is copied unchanged. The result is raw bytes and
// may hold NUL or invalid UTF-8.
std::string percentDecode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isScheme(std::string_view text) {
    if (text.empty() || !isAlpha(text[0])) return false;
    for (char c : text) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// A URL's components, still percent-encoded.
struct Components {
    std::string scheme, authority, path, query, fragment;
    bool hasScheme = false, hasAuthority = false, hasQuery = false, hasFragment = false;
};

// Consumes the text from the front in the fixed order scheme, authority, path, query, fragment;
// each step relies on the earlier ones having removed their part. Delimiters are not stored. The
// authority is not checked here, since its rules depend on its inner structure; splitAuthority()
// does that.
std::optional<Components> split(std::string_view text) {
    Components parts;
    size_t delimiter = text.find_first_of(":/?#");
    // A colon ends a scheme only if it comes before any '/', '?' or '#'. "a:b" has the scheme "a",
    // while "/a:b" is all path. A leading colon leaves an empty scheme, which isScheme() refuses.
    if (delimiter != std::string_view::npos && text[delimiter] == ':') {
        if (!isScheme(text.substr(0, delimiter))) return std::nullopt;
        parts.scheme = std::string(text.substr(0, delimiter));
        parts.hasScheme = true;
        text.remove_prefix(delimiter + 1);
    }
    if (text.substr(0, 2) == "//") {
        text.remove_prefix(2);
        size_t end = text.find_first_of("/?#");
        parts.authority = std::string(text.substr(0, end));
        parts.hasAuthority = true;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    size_t end = text.find_first_of("?#");
    parts.path = std::string(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    if (!text.empty() && text[0] == '?') {
        text.remove_prefix(1);
        end = text.find('#');
        parts.query = std::string(text.substr(0, end));
        parts.hasQuery = true;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    if (!text.empty() && text[0] == '#') {
        parts.fragment = std::string(text.substr(1));
        parts.hasFragment = true;
    }
    // Checked while still encoded, as decoding could produce characters that are not allowed to
    // appear literally. Absent components are empty strings and pass.
    if (!isEncoded(parts.path, ":@/")) return std::nullopt;
    if (!isEncoded(parts.query, ":@/?") || !isEncoded(parts.fragment, ":@/?")) return std::nullopt;
    return parts;
}

struct Authority {
    std::string user, password, host;
    std::optional<int> port;
};

std::optional<Authority> splitAuthority(std::string_view text) {
    Authority authority;
    // The last '@' ends the user info. With "a@b@h" the user info becomes "a@b", which isEncoded()
    // then refuses because '@' must be escaped there.
    size_t at = text.rfind('@');
    if (at != std::string_view::npos) {
        std::string_view userInfo = text.substr(0, at);
        if (!isEncoded(userInfo, ":")) return std::nullopt;
        // Split at the first colon before decoding, so an escaped colon (%3A) can be part of the
        // user name and later plain colons belong to the password.
        size_t colon = userInfo.find(':');
        authority.user = percentDecode(userInfo.substr(0, colon));
        if (colon != std::string_view::npos) authority.password = percentDecode(userInfo.substr(colon + 1));
        text.remove_prefix(at + 1);
    }
    std::string_view portText;
    bool hasPort = false;
    // A bracketed address has colons of its own, so it must be handled before the search for the
    // port's colon.
    if (!text.empty() && text[0] == '[') {
        size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view literal = text.substr(1, close - 1);
        if (literal.empty()) return std::nullopt;
        for (char c : literal) {
            if (!isHex(c) && c != ':' && c != '.') return std::nullopt;
        }
        // The brackets stay in the host: "[::1]:80" gives the host "[::1]" and the port 80.
        authority.host = std::string(text.substr(0, close + 1));
        text.remove_prefix(close + 1);
        if (!text.empty()) {
            if (text[0] != ':') return std::nullopt;
            portText = text.substr(1);
            hasPort = true;
        }
    } else {
        // A host with a second colon is refused: for "a:b:80" the part before the last colon is
        // "a:b", and isEncoded() is given no extra characters here.
        size_t colon = text.rfind(':');
        std::string_view host = text.substr(0, colon);
        if (!isEncoded(host, "")) return std::nullopt;
        authority.host = percentDecode(host);
        if (colon != std::string_view::npos) {
            portText = text.substr(colon + 1);
            hasPort = true;
        }
    }
    // A colon with nothing after it is accepted and leaves the port unset.
    if (hasPort && !portText.empty()) {
        // Five digits reach 99999 at most, so the sum below cannot overflow an int; the range
        // check follows the loop. Leading zeros count as digits: "00080" is 80, "000080" is
        // refused.
        if (portText.size() > 5) return std::nullopt;
        int port = 0;
        for (char c : portText) {
            if (!isDigit(c)) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port > 65535) return std::nullopt;
        authority.port = port;
    }
    return authority;
}

// The reverse of split(): each delimiter is written back when its flag is set, even if the
// component is empty.
std::string compose(const Components& parts) {
    std::string text;
    if (parts.hasScheme) text += parts.scheme + ":";
    if (parts.hasAuthority) text += "//" + parts.authority;
    text += parts.path;
    if (parts.hasQuery) text += "?" + parts.query;
    if (parts.hasFragment) text += "#" + parts.fragment;
    return text;
}

// Moves one segment at a time from input to output, and ".." takes the last one back. For
// "/a/b/../c" the output grows to "/a/b", drops to "/a" at "/../", and ends as "/a/c". Each branch
// shortens the input or leaves a lone "/", which the last branch consumes, so the loop ends.
std::string removeDotSegments(std::string input) {
    std::string output;
    while (!input.empty()) {
        if (input.rfind("../", 0) == 0) {
            input.erase(0, 3);
        } else if (input.rfind("./", 0) == 0) {
            input.erase(0, 2);
        } else if (input.rfind("/./", 0) == 0) {
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.rfind("/../", 0) == 0 || input == "/..") {
            // The slash after the dots is kept to start the next segment. At the root there is
            // nothing to take back, so "/../x" becomes "/x".
            input = input == "/.." ? "/" : input.substr(3);
            size_t last = output.rfind('/');
            output.erase(last == std::string::npos ? 0 : last);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            // A leading slash belongs to the segment it starts, so the search begins behind it;
            // otherwise the segment would be empty and the loop would make no progress.
            size_t next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next == std::string::npos ? input.size() : next);
        }
    }
    return output;
}

// Builds the target by RFC 3986 rules: what the reference has wins, and what precedes its first
// own component comes from the base.
Components resolve(const Components& reference, const Components& base) {
    Components target;
    if (reference.hasScheme) {
        target = reference;
        target.path = removeDotSegments(reference.path);
        return target;
    }
    target.scheme = base.scheme;
    target.hasScheme = base.hasScheme;
    if (reference.hasAuthority) {
        target.authority = reference.authority;
        target.hasAuthority = true;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        target.hasQuery = reference.hasQuery;
    } else {
        target.authority = base.authority;
        target.hasAuthority = base.hasAuthority;
        if (reference.path.empty()) {
            target.path = base.path;
            target.query = reference.hasQuery ? reference.query : base.query;
            target.hasQuery = reference.hasQuery || base.hasQuery;
        } else {
            if (reference.path[0] == '/') {
                target.path = removeDotSegments(reference.path);
            } else {
                std::string merged;
                if (base.hasAuthority && base.path.empty()) {
                    merged = "/" + reference.path;
                } else {
                    // The reference replaces everything after the base path's last slash: "c"
                    // against "/a/b" merges to "/a/c", against "/a/b/" to "/a/b/c".
                    size_t slash = base.path.rfind('/');
                    merged = (slash == std::string::npos ? "" : base.path.substr(0, slash + 1)) + reference.path;
                }
                target.path = removeDotSegments(merged);
            }
            target.query = reference.query;
            target.hasQuery = reference.hasQuery;
        }
    }
    // The base's fragment is never inherited, so an empty reference yields the base without it.
    target.fragment = reference.fragment;
    target.hasFragment = reference.hasFragment;
    return target;
}

}  // namespace

std::optional<URL> URL::parse(const std::string& text) {
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative. Non-ASCII
    // text must therefore arrive percent-encoded.
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F) return std::nullopt;
    }
    auto components = split(text);
    if (!components || !components->hasScheme) return std::nullopt;
    URL url;
    if (components->hasAuthority) {
        auto authority = splitAuthority(components->authority);
        if (!authority) return std::nullopt;
        url.parts_.user = authority->user;
        url.parts_.password = authority->password;
        url.parts_.host = authority->host;
        url.parts_.port = authority->port;
    }
    url.text_ = text;
    url.parts_.scheme = lowercase(components->scheme);
    url.parts_.path = components->path;
    url.parts_.query = components->query;
    url.parts_.fragment = components->fragment;
    url.parts_.hasQuery = components->hasQuery;
    url.parts_.hasFragment = components->hasFragment;
    url.parts_.hasAuthority = components->hasAuthority;
    return url;
}

std::optional<URL> URL::parse(const std::string& text, const URL& base) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F) return std::nullopt;
    }
    auto reference = split(text);
    auto baseComponents = split(base.text_);
    if (!reference || !baseComponents) return std::nullopt;
    if (!reference->hasScheme && !reference->hasAuthority && !reference->path.empty()) {
        // A relative path whose first segment holds a colon would read as a scheme.
        std::string_view first = std::string_view(reference->path).substr(0, reference->path.find('/'));
        if (first.find(':') != std::string_view::npos) return std::nullopt;
    }
    return parse(compose(resolve(*reference, *baseComponents)));
}

// Escapes '%', '?', '#' and non-ASCII bytes, so that the path survives parsing and path() returns
// the same bytes. A space (0x20) becomes "%20" from its high digit 2 and low digit 0.
URL URL::fileURL(const std::string& path) {
    std::error_code ignored;
    std::string absolute = std::filesystem::absolute(path.empty() ? "/" : path, ignored).string();
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : absolute) {
        if (isUnreserved(static_cast<char>(c)) || isSubDelim(static_cast<char>(c)) || c == '/' || c == ':' ||
            c == '@') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return *parse("file://" + encoded);
}

std::string URL::scheme() const { return parts_.scheme; }
std::string URL::host() const { return parts_.host; }
std::optional<int> URL::port() const { return parts_.port; }
std::string URL::user() const { return parts_.user; }
std::string URL::password() const { return parts_.password; }
std::string URL::path() const { return percentDecode(parts_.path); }
std::string URL::percentEncodedPath() const { return parts_.path; }

std::optional<std::string> URL::query() const {
    if (!parts_.hasQuery) return std::nullopt;
    return parts_.query;
}

std::optional<std::string> URL::fragment() const {
    if (!parts_.hasFragment) return std::nullopt;
    return parts_.fragment;
}

// Splits before decoding, so "%26" and "%3D" stay inside names and values. "a=1&b&c=" gives "1",
// no value and an empty value; a trailing '&' adds an item with an empty name.
std::vector<URL::QueryItem> URL::queryItems() const {
    std::vector<QueryItem> items;
    if (!parts_.hasQuery || parts_.query.empty()) return items;
    std::string_view rest = parts_.query;
    while (true) {
        size_t amp = rest.find('&');
        std::string_view item = rest.substr(0, amp);
        size_t equals = item.find('=');
        QueryItem entry;
        entry.name = percentDecode(item.substr(0, equals));
        if (equals != std::string_view::npos) entry.value = percentDecode(item.substr(equals + 1));
        items.push_back(std::move(entry));
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return items;
}

// Trailing slashes are ignored: "/a/b/" gives "b". A path of slashes alone gives "/", an empty
// path an empty string.
std::string URL::lastPathComponent() const {
    std::string decoded = path();
    if (decoded.empty()) return {};
    size_t end = decoded.find_last_not_of('/');
    if (end == std::string::npos) return "/";
    decoded.erase(end + 1);
    size_t slash = decoded.rfind('/');
    return slash == std::string::npos ? decoded : decoded.substr(slash + 1);
}

std::string URL::pathExtension() const {
    std::string last = lastPathComponent();
    size_t dot = last.rfind('.');
    // A leading dot marks a hidden name, not an extension, and a final dot has nothing after it,
    // so ".profile" and "a." give an empty string. "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 == last.size()) return {};
    return last.substr(dot + 1);
}

bool URL::isFileURL() const { return parts_.scheme == "file"; }

std::string URL::fileSystemPath() const { return path(); }

}  // namespace core
