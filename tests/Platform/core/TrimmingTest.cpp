#include <gtest/gtest.h>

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
