/*
 * Classifies white space by Unicode category and trims code points from both ends of UTF-8 text.
 * The trimming functions share one template that narrows a view from the front and then from the
 * back. The copying functions build a string from that view.
 */
#include "core/Trimming.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace core {

bool isWhitespaceOrNewline(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    // Below U+1680 the only separators are the blank and the no-break space.
    if (c < 0x1680) return c == 0x20 || c == 0xA0;
    // The controls accepted above are not separators in Unicode's categories, which is why they
    // need their own test.
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

namespace {

template <typename Trimmed>
std::string_view trimmedView(std::string_view utf8, Trimmed&& trimmed) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());

    // Decodes one code point at a time and moves start only once it is accepted. An ill-formed
    // sequence gives a negative value and stops the trimming.
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !trimmed(static_cast<char32_t>(c))) break;
        start = next;
    }
    int32_t end = length;
    // The backward pass is bounded by start, so a text that is trimmed away entirely ends as an
    // empty view.
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"  // inside ICU's macro
        U8_PREV(bytes, start, previous, c);
#pragma GCC diagnostic pop
        if (c < 0 || !trimmed(static_cast<char32_t>(c))) break;
        end = previous;
    }
    return utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace

std::string trimCharacters(std::string_view utf8, const std::function<bool(char32_t)>& trimmed) {
    return std::string(trimmedView(utf8, trimmed));
}

std::string trimWhitespaceAndNewlines(std::string_view utf8) { return std::string(trimmedWhitespaceAndNewlines(utf8)); }

// The view points into the caller's text and must not outlive it.
std::string_view trimmedWhitespaceAndNewlines(std::string_view utf8) { return trimmedView(utf8, isWhitespaceOrNewline); }

}  // namespace core
