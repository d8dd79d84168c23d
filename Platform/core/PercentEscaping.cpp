/*
 * Converts between raw bytes and percent-escaped text, one byte at a time, so a multi-byte UTF-8
 * character becomes several escapes. Decoding to octets checks the escapes alone; the text variant
 * builds on it and then also checks the decoded bytes as UTF-8.
 */
#include "core/PercentEscaping.h"

#include <unicode/utf8.h>

namespace core {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// '%' is not in this list, so both sets escape it, and text that is already escaped gets escaped
// again: "%20" becomes "%2520".
bool isReserved(unsigned char c) {
    return std::string_view("!*'();:@&=+$,/?#[]").find(static_cast<char>(c)) != std::string_view::npos;
}

bool staysAsIs(unsigned char c, PercentEscapeSet set) {
    if (isUnreserved(c)) return true;
    return set == PercentEscapeSet::IllegalInURL && isReserved(c);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isValidUTF8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i past the sequence and sets c negative when it is ill-formed.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

std::string addPercentEscapes(std::string_view utf8, PercentEscapeSet set) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(utf8.size());
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (staysAsIs(c, set)) {
            result.push_back(ch);
        } else {
            result.push_back('%');
            result.push_back(kHex[c >> 4]);
            result.push_back(kHex[c & 0x0F]);
        }
    }
    return result;
}

std::optional<std::string> removePercentEscapesToOctets(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result.push_back(text[i]);
            continue;
        }
        // Both digits must exist: for "%4", i + 2 is 2 and the size is 2, so it fails.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        result.push_back(static_cast<char>(high * 16 + low));
        // Skips the digits, so decoded output is not decoded again: "%2541" gives "%41".
        i += 2;
    }
    return result;
}

std::optional<std::string> removePercentEscapes(std::string_view text) {
    auto result = removePercentEscapesToOctets(text);
    if (!result || !isValidUTF8(*result)) return std::nullopt;
    return result;
}

}  // namespace core
