/*
 * Checks locale-aware case mapping on UTF-8 text: full upper and lower case, and capitalizing word
 * by word.
 */
#include <gtest/gtest.h>

#include "core/CaseMapping.h"

namespace {

TEST(CaseMapping, UpperAndLowerWithNorwegianLetters) {
    EXPECT_EQ(core::uppercase("bl\u00e5b\u00e6r og \u00f8l"), "BL\u00c5B\u00c6R OG \u00d8L");
    EXPECT_EQ(core::lowercase("BL\u00c5B\u00c6R OG \u00d8L"), "bl\u00e5b\u00e6r og \u00f8l");
    // The result can have more letters than the input, as the sharp s becomes two.
    EXPECT_EQ(core::uppercase("stra\u00dfe"), "STRASSE");
    EXPECT_EQ(core::uppercase("i", "tr"), "\u0130");
    EXPECT_EQ(core::uppercase("usd-x9 [qa]"), "USD-X9 [QA]");
    EXPECT_EQ(core::uppercase("nok i dag", "tr"), "NOK \u0130 DAG");
}

TEST(CaseMapping, CapitalizedSplitsWordsAtWhiteSpaceOnly) {
    struct Case { const char* input; const char* expected; };
    // The rest of each word is lowered, and a word that starts with a non-letter, such as (ola),
    // is left with no capital.
    const Case cases[] = {
        {"", ""},
        {"ola nordmann", "Ola Nordmann"},
        {"\u00c6RLIG \u00f8STBY \u00e5sa", "\u00c6rlig \u00d8stby \u00c5sa"},
        {"anne-lise o'BRIEN", "Anne-lise O'brien"},
        {"  two\tblanks\n", "  Two\tBlanks\n"},
        {"(ola)", "(ola)"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::capitalized(c.input), c.expected) << c.input;
}

}  // namespace
