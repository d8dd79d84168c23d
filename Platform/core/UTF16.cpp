/*
 * Converts between UTF-8 and UTF-16 with ICU so that ranges counted in UTF-16 units can be applied
 * to UTF-8 strings. The range functions convert the text, fit the range with the internal
 * clampRange(), then cut or replace and convert back.
 */
#include "core/UTF16.h"

#include <algorithm>

#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace core {

namespace {

// True when the index falls between the two units of a surrogate pair.
bool splitsPair(const std::u16string& text, std::size_t index) {
    return index > 0 && index < text.size() && U16_IS_TRAIL(text[index]) && U16_IS_LEAD(text[index - 1]);
}

Range clampRange(const std::u16string& text, Range range) {
    const std::size_t size = text.size();
    std::size_t start = std::min(range.location, size);
    // Comparing with the space left avoids overflow in start + length for huge lengths.
    std::size_t end = range.length > size - start ? size : start + range.length;
    // Recorded before widening: an empty range inside a pair must stay empty, or an insertion
    // would replace the character. With a pair at units 1 and 2, {2, 0} becomes {1, 0} and {2, 1}
    // becomes {1, 2}.
    const bool empty = start == end;
    if (splitsPair(text, start)) --start;
    if (empty) {
        end = start;
    } else if (splitsPair(text, end)) {
        ++end;
    }
    return {start, end - start};
}

}  // namespace

std::u16string toUTF16(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string fromUTF16(std::u16string_view utf16) {
    icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::size_t utf16Length(std::string_view utf8) { return toUTF16(utf8).size(); }

Range clampRange(std::string_view utf8, Range range) { return clampRange(toUTF16(utf8), range); }

std::string substring(std::string_view utf8, Range range) {
    std::u16string text = toUTF16(utf8);
    Range r = clampRange(text, range);
    return fromUTF16(std::u16string_view(text).substr(r.location, r.length));
}

std::string replaceCharactersInRange(std::string_view utf8, Range range, std::string_view replacement) {
    std::u16string text = toUTF16(utf8);
    Range r = clampRange(text, range);
    text.replace(r.location, r.length, toUTF16(replacement));
    return fromUTF16(text);
}

}  // namespace core
