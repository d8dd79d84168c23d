/*
 * Tests text by whole code points, decoded from UTF-8 with ICU, so that a letter outside ASCII
 * counts as one character. splitName goes by bytes, which is enough because a blank byte never
 * occurs inside a multi-byte UTF-8 sequence.
 */
#include "assistance/AssistanceText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <vector>

#include "core/Trimming.h"

namespace {

std::u32string codePoints(std::string_view text) {
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::u32string out;
    for (int32_t i = 0; i < unicode.length();) {
        const UChar32 c = unicode.char32At(i);
        out.push_back(static_cast<char32_t>(c));
        // A code point above U+FFFF takes two UTF-16 units; a fixed step of one would read its
        // second half as another character.
        i += U16_LENGTH(c);
    }
    return out;
}

bool isLetterOrDigit(char32_t c) { return u_isalnum(static_cast<UChar32>(c)) != 0; }

}  // namespace

bool AssistanceText::keepsLetterOrDigit(std::string_view text) {
    return !core::trimCharacters(text, [](char32_t c) { return !isLetterOrDigit(c); }).empty();
}

bool AssistanceText::isLettersAndDigits(std::string_view text) {
    for (char32_t c : codePoints(text))
        if (!isLetterOrDigit(c)) return false;
    return true;
}

bool AssistanceText::consistsOf(std::string_view text, std::u32string_view allowed) {
    for (char32_t c : codePoints(text))
        if (allowed.find(c) == std::u32string_view::npos) return false;
    return true;
}

std::pair<std::string, std::string> AssistanceText::splitName(std::string_view fullName) {
    std::vector<std::string> words;
    std::string word;
    for (char c : fullName) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    if (words.empty()) return {};
    std::string first;
    // From " a  b c " come the words a, b and c, giving "a b" and "c"; a single word becomes the
    // last name, with an empty first name.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) first += (i ? " " : "") + words[i];
    return {first, words.back()};
}
