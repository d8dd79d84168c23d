#include "core/CaseMapping.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/stringoptions.h>

#include "core/Trimming.h"

namespace core {

namespace {

icu::UnicodeString unicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace

std::string uppercase(std::string_view text, const char* locale) {
    return utf8(unicode(text).toUpper(icu::Locale(locale)));
}

std::string lowercase(std::string_view text, const char* locale) {
    return utf8(unicode(text).toLower(icu::Locale(locale)));
}

std::string capitalized(std::string_view text, const char* locale) {
    const icu::UnicodeString source = unicode(text);
    const icu::Locale language(locale);
    icu::UnicodeString result;
    int32_t i = 0;
    while (i < source.length()) {
        int32_t wordEnd = i;
        while (wordEnd < source.length() && !isWhitespaceOrNewline(static_cast<char32_t>(source.char32At(wordEnd)))) {
            wordEnd = source.moveIndex32(wordEnd, 1);
        }
        if (wordEnd > i) {
            icu::UnicodeString word(source, i, wordEnd - i);
            word.toTitle(nullptr, language, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT);
            result.append(word);
            i = wordEnd;
        } else {
            const int32_t next = source.moveIndex32(i, 1);
            result.append(source, i, next - i);
            i = next;
        }
    }
    return utf8(result);
}

}  // namespace core
