/*
 * Reads numbers and literals from the front of a held text, moving a byte offset past what was
 * read. Each scan starts at the offset skipped() computes and works on a local position. It stores
 * the location only once it has succeeded, so a failed scan also leaves leading white space
 * unread. The signed and hexadecimal scans of both widths share one routine each, which takes the
 * limits of the result type and saturates at them.
 */
#include "core/Scanner.h"

#include <algorithm>
#include <limits>

#include <unicode/utf8.h>

#include "core/Trimming.h"

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Scanner::Scanner(std::string text) : text_(std::move(text)) {}

void Scanner::setLocation(std::size_t location) { location_ = std::min(location, text_.size()); }

bool Scanner::isAtEnd() const { return skipped() >= text_.size(); }

std::string_view Scanner::remaining() const { return std::string_view(text_).substr(location_); }

// Returns where the next scan would start without moving the location. ICU's U8_NEXT gives a
// negative code point for ill-formed UTF-8, which ends the skipping just as a visible character
// does.
std::size_t Scanner::skipped() const {
    if (!skipsWhitespace_) return location_;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text_.data());
    const int32_t length = static_cast<int32_t>(text_.size());
    int32_t at = static_cast<int32_t>(location_);
    while (at < length) {
        int32_t next = at;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !isWhitespaceOrNewline(static_cast<char32_t>(c))) break;
        at = next;
    }
    return static_cast<std::size_t>(at);
}

// The magnitude is built without its sign and checked against the limit for that sign. A sign with
// no digit directly after it fails.
std::optional<std::int64_t> Scanner::scanSigned(std::int64_t min, std::int64_t max) {
    std::size_t at = skipped();
    bool negative = false;
    if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) {
        negative = text_[at] == '-';
        ++at;
    }
    if (at >= text_.size() || !isDigit(text_[at])) return std::nullopt;
    // Accumulate the magnitude as unsigned so that the minimum itself fits.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; at < text_.size() && isDigit(text_[at]); ++at) {
        const auto digit = static_cast<std::uint64_t>(text_[at] - '0');
        // This tests magnitude * 10 + digit > limit without computing the product, which could
        // wrap. With limit 2147483647 and magnitude 214748364, a digit 7 compares with 214748364
        // and passes, while 8 compares with 214748363 and overflows.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            // The loop goes on after overflow so that the whole run of digits is consumed.
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    location_ = at;
    if (overflow) return negative ? min : max;
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // A magnitude equal to the negative limit has no positive counterpart in the 64-bit case, so
    // min is returned without negating.
    return magnitude == limit ? min : -static_cast<std::int64_t>(magnitude);
}

std::optional<std::uint64_t> Scanner::scanHex(std::uint64_t max) {
    std::size_t at = skipped();
    // The prefix counts only when a hexadecimal digit follows it. From "0xg" the scan reads the 0
    // and stops at the x.
    if (at + 2 < text_.size() && text_[at] == '0' && (text_[at + 1] == 'x' || text_[at + 1] == 'X') &&
        hexDigit(text_[at + 2]) >= 0) {
        at += 2;
    }
    if (at >= text_.size() || hexDigit(text_[at]) < 0) return std::nullopt;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; at < text_.size() && hexDigit(text_[at]) >= 0; ++at) {
        const auto digit = static_cast<std::uint64_t>(hexDigit(text_[at]));
        if (overflow || value > (max - digit) / 16) {
            overflow = true;
            continue;
        }
        value = value * 16 + digit;
    }
    location_ = at;
    return overflow ? max : value;
}

std::optional<std::int32_t> Scanner::scanInt() {
    auto value = scanSigned(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> Scanner::scanLongLong() {
    return scanSigned(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::optional<std::uint32_t> Scanner::scanHexInt() {
    auto value = scanHex(std::numeric_limits<std::uint32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint64_t> Scanner::scanHexLongLong() { return scanHex(std::numeric_limits<std::uint64_t>::max()); }

bool Scanner::scanString(std::string_view literal) {
    const std::size_t at = skipped();
    if (std::string_view(text_).substr(at).starts_with(literal)) {
        location_ = at + literal.size();
        return true;
    }
    return false;
}

}  // namespace core
