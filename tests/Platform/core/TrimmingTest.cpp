#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include "core/Trimming.h"

namespace {

TEST(Trimming, WhitespaceAndNewlinesIncludingUnicodeSeparators) {
    struct Case { const char* input; const char* expected; };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"  Ola Nordmann \n", "Ola Nordmann"},
        {"\t\r\n\v\fx", "x"},
        {"\u00a0123 456\u00a0", "123 456"},             // no-break space, inner blank kept
        {"\u0085x\u2028", "x"},                          // next line, line separator
        {"\u2029x\u202f\u3000", "x"},                    // paragraph separator, narrow and ideographic spaces
        {"\u200bx\u200b", "\u200bx\u200b"},              // a zero-width space is not white space
        {"\u00e6\u00f8\u00e5 ", "\u00e6\u00f8\u00e5"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::trimWhitespaceAndNewlines(c.input), c.expected) << c.input;
}

TEST(Trimming, TheShortcutBelowU1680AgreesWithTheCharacterTables) {
    for (char32_t c = 0; c < 0x1700; ++c) {
        const int8_t type = u_charType(static_cast<UChar32>(c));
        const bool separator = type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
        EXPECT_EQ(core::isWhitespaceOrNewline(c), separator || (c >= 0x09 && c <= 0x0D) || c == 0x85) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(core::trimmedWhitespaceAndNewlines(" Troms\u00f8\u00a0"), "Troms\u00f8");
}

TEST(Trimming, InvalidBytesAreNeverTrimmedOrSplit) {
    EXPECT_EQ(core::trimWhitespaceAndNewlines(" \xc3 "), "\xc3");
    EXPECT_EQ(core::trimWhitespaceAndNewlines("\xe2\x80 "), "\xe2\x80");
}

TEST(Trimming, CustomPredicateTrimsOnlyTheEnds) {
    auto notDigit = [](char32_t c) { return c < '0' || c > '9'; };
    EXPECT_EQ(core::trimCharacters("kr 1a2 ,-", notDigit), "1a2");
    EXPECT_EQ(core::trimCharacters("abc", notDigit), "");
}

}  // namespace
