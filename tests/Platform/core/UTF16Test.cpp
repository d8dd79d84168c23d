#include <gtest/gtest.h>

#include "core/UTF16.h"

namespace {

// "æøå" is 3 units in 6 bytes; the emoji is one code point in 2 units (a surrogate pair).
const std::string kText = "a\u00e6\u00f8\u00e5\U0001F600b";

TEST(UTF16, LengthCountsCodeUnitsNotBytes) {
    EXPECT_EQ(core::utf16Length(""), 0u);
    EXPECT_EQ(core::utf16Length("abc"), 3u);
    EXPECT_EQ(core::utf16Length("\u00e6\u00f8\u00e5"), 3u);
    EXPECT_EQ(core::utf16Length("\U0001F600"), 2u);
    EXPECT_EQ(core::utf16Length(kText), 7u);
}

TEST(UTF16, SubstringByUnitRanges) {
    struct Case { core::Range range; std::string expected; };
    const Case cases[] = {
        {{0, 1}, "a"},
        {{1, 3}, "\u00e6\u00f8\u00e5"},
        {{4, 2}, "\U0001F600"},
        {{6, 1}, "b"},
        {{4, 1}, "\U0001F600"},       // the end inside the pair takes the whole pair
        {{5, 2}, "\U0001F600b"},      // the start inside the pair moves to its start
        {{5, 0}, ""},                 // an empty range stays empty, moved to the pair's start
        {{3, 100}, "\u00e5\U0001F600b"},  // a length past the end stops at the end
        {{50, 2}, ""},                // a location past the end gives nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::substring(kText, c.range), c.expected) << c.range.location << "," << c.range.length;
    }
}

TEST(UTF16, ClampRangeNeverSplitsASurrogatePair) {
    EXPECT_EQ(core::clampRange(kText, {5, 0}), (core::Range{4, 0}));
    EXPECT_EQ(core::clampRange(kText, {5, 1}), (core::Range{4, 2}));
    EXPECT_EQ(core::clampRange(kText, {4, 1}), (core::Range{4, 2}));
    EXPECT_EQ(core::clampRange(kText, {2, SIZE_MAX}), (core::Range{2, 5}));
}

TEST(UTF16, ReplaceCharactersInRangeAsATextFieldDoes) {
    // Typing at the end, backspace over the emoji, replacing a selection, pasting into the middle.
    EXPECT_EQ(core::replaceCharactersInRange(kText, {7, 0}, "!"), kText + "!");
    EXPECT_EQ(core::replaceCharactersInRange(kText, {4, 2}, ""), "a\u00e6\u00f8\u00e5b");
    EXPECT_EQ(core::replaceCharactersInRange(kText, {1, 3}, "Ole"), "aOle\U0001F600b");
    EXPECT_EQ(core::replaceCharactersInRange("ab", {1, 0}, "\u00f8"), "a\u00f8b");
    // Deleting half of the pair removes the whole character rather than leaving half of it.
    EXPECT_EQ(core::replaceCharactersInRange(kText, {5, 1}, ""), "a\u00e6\u00f8\u00e5b");
}

TEST(UTF16, InvalidUTF8ReadsAsReplacementCharacter) {
    EXPECT_EQ(core::utf16Length("a\xff" "b"), 3u);
    EXPECT_EQ(core::substring("a\xff" "b", {1, 1}), "\uFFFD");
}

}  // namespace
