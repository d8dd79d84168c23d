#include <gtest/gtest.h>

#include "core/Substrings.h"

namespace {

TEST(Substrings, ReplaceAllIsLiteralAndDoesNotOverlap) {
    EXPECT_EQ(core::replaceAll("www.bank.no/www", "www", "touch"), "touch.bank.no/touch");
    EXPECT_EQ(core::replaceAll("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(core::replaceAll("a.b.c", ".", ""), "abc");
    EXPECT_EQ(core::replaceAll("1+1 (x)*", "(x)*", "$1"), "1+1 $1");  // no pattern syntax
    EXPECT_EQ(core::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(core::replaceAll("", "a", "b"), "");
}

TEST(Substrings, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(core::split("a,b", ","), (Pieces{"a", "b"}));
    EXPECT_EQ(core::split("a,,b,", ","), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(core::split("", ","), (Pieces{""}));
    EXPECT_EQ(core::split("1.23", "."), (Pieces{"1", "23"}));
    EXPECT_EQ(core::split("k=v&&x", "&&"), (Pieces{"k=v", "x"}));
    EXPECT_EQ(core::split("abc", ""), (Pieces{"abc"}));
}

TEST(Substrings, PrefixSuffixContainsAreCaseSensitive) {
    EXPECT_TRUE(core::hasPrefix("http://x", "http"));
    EXPECT_FALSE(core::hasPrefix("HTTP://x", "http"));
    EXPECT_TRUE(core::hasSuffix("feed.xml", ".xml"));
    EXPECT_FALSE(core::hasSuffix("feed.XML", ".xml"));
    EXPECT_FALSE(core::hasSuffix("ml", ".xml"));
    EXPECT_TRUE(core::contains("abc", ""));
    EXPECT_TRUE(core::contains("bl\u00e5b\u00e6r", "\u00e5b"));
}

}  // namespace
