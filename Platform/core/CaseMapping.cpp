/*
 * Maps letter case through ICU's UTF-16 strings, converting from and to UTF-8 around each call.
 * Only uppercase has a shortcut that avoids the conversion.
 */
#include "core/CaseMapping.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/stringoptions.h>

#include "core/Trimming.h"
#include "core/detail/IcuText.h"

namespace core {

namespace {

using detail::toUnicode;
using detail::toUtf8;

bool isAscii(std::string_view text) {
    // The cast matters where char is signed, as bytes from 0x80 up would be negative and pass the
    // test.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string uppercase(std::string_view text, const char* locale) {
    // Without language rules, ASCII letters map to ASCII letters one for one.
    if (*locale == '\0' && isAscii(text)) {
        std::string upper(text);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return upper;
    }
    return toUtf8(toUnicode(text).toUpper(icu::Locale(locale)));
}

std::string lowercase(std::string_view text, const char* locale) {
    return toUtf8(toUnicode(text).toLower(icu::Locale(locale)));
}

std::string capitalized(std::string_view text, const char* locale) {
    const icu::UnicodeString source = toUnicode(text);
    const icu::Locale language(locale);
    icu::UnicodeString result;
    int32_t i = 0;
    while (i < source.length()) {
        int32_t wordEnd = i;
        // Steps by whole code points, so a surrogate pair is never split.
        while (wordEnd < source.length() && !isWhitespaceOrNewline(static_cast<char32_t>(source.char32At(wordEnd)))) {
            wordEnd = source.moveIndex32(wordEnd, 1);
        }
        if (wordEnd > i) {
            icu::UnicodeString word(source, i, wordEnd - i);
            // The first option makes ICU treat the piece as one word, hyphens included. The second
            // applies title case to exactly the first character, so "(anna" stays as it is instead
            // of becoming "(Anna".
            word.toTitle(nullptr, language, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT);
            result.append(word);
            i = wordEnd;
        } else {
            // White space is copied one character at a time, which keeps runs and their kinds
            // unchanged.
            const int32_t next = source.moveIndex32(i, 1);
            result.append(source, i, next - i);
            i = next;
        }
    }
    return toUtf8(result);
}

}  // namespace core
