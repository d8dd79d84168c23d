/*
 * Reads and writes the texts that OAuth 1.0a signatures are made of. Incoming parameters are split
 * and decoded by decodeForm or parseAuthorization into pairs, which keep their order and any
 * repeated names. baseString encodes and sorts such pairs into one text, and signature computes
 * the keyed hash over it. Both sides of an exchange must build that text byte for byte alike, so a
 * change to encode changes the signatures as well.
 */
#include "demo-server/OAuthProviderText.h"

#include <algorithm>
#include <cctype>

#include "core/Base64.h"
#include "core/Digest.h"

namespace demo {
namespace oauthtext {

std::string encode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be an invalid argument to isalnum and a wrong index
    // into hex. The byte 0x2F gives hex[2] and hex[15], thus "%2F"; UTF-8 text is encoded byte by
    // byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> decode(const std::string& text, bool plusIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%') {
            // Both digits are checked before stoi, which would otherwise throw or accept a single
            // digit. In "a%4" the escape starts at 1, and 1 + 2 >= 3 refuses it.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return std::nullopt;
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Pairs> decodeForm(const std::string& text) {
    Pairs pairs;
    std::size_t start = 0;
    // At the last pair end is text.size(), so start becomes one more than that and the loop ends.
    // Empty pairs, as in "a=1&&b=2", are skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        // With no "=" the position is npos, so the whole pair becomes the name and the value is
        // empty.
        auto name = decode(pair.substr(0, equals), true);
        auto value = decode(equals == std::string::npos ? "" : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(*name, *value);
    }
    return pairs;
}

std::optional<Pairs> parseAuthorization(const std::string& header) {
    if (header.rfind("OAuth ", 0) != 0) return std::nullopt;
    Pairs pairs;
    std::string rest = header.substr(6);
    std::size_t position = 0;
    while (position < rest.size()) {
        while (position < rest.size() && (rest[position] == ' ' || rest[position] == ',')) ++position;
        if (position >= rest.size()) break;
        // The name runs up to the =" and the value up to the next quote. A quote inside a value
        // has to arrive as %22.
        std::size_t equals = rest.find("=\"", position);
        if (equals == std::string::npos) return std::nullopt;
        std::size_t close = rest.find('"', equals + 2);
        if (close == std::string::npos) return std::nullopt;
        auto value = decode(rest.substr(equals + 2, close - equals - 2), false);
        if (!value) return std::nullopt;
        pairs.emplace_back(rest.substr(position, equals - position), *value);
        position = close + 1;
    }
    return pairs;
}

std::string baseString(const std::string& method, const std::string& uri, Pairs parameters) {
    // Encoding comes before sorting because the order is defined on the encoded texts; equal names
    // are then ordered by value. The joined list is encoded once more below, so a value "a b"
    // becomes "a%20b" and ends up as "a%2520b".
    for (auto& [name, value] : parameters) {
        name = encode(name);
        value = encode(value);
    }
    std::sort(parameters.begin(), parameters.end());
    std::string normalized;
    for (const auto& [name, value] : parameters) {
        if (!normalized.empty()) normalized += '&';
        normalized += name + '=' + value;
    }
    return method + '&' + encode(uri) + '&' + encode(normalized);
}

std::string encodeForm(const Pairs& pairs) {
    std::string text;
    for (const auto& [name, value] : pairs) {
        if (!text.empty()) text += '&';
        text += encode(name) + '=' + encode(value);
    }
    return text;
}

// The "&" stays in the key even when the token secret is empty, as it is before a token has been
// issued.
std::string signature(const std::string& baseString, const std::string& consumerSecret,
                      const std::string& tokenSecret) {
    return core::base64Encode(core::hmacSHA1(encode(consumerSecret) + '&' + encode(tokenSecret), baseString));
}

}  // namespace oauthtext
}  // namespace demo
