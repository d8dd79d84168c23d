/*
 * Checks core::RegularExpression from compiling through matching to replacing. A bad pattern comes
 * back as an error value, while trouble during a match or a replacement gives no match or the
 * unchanged text plus a log line, which LogCapture lets the tests see. Text is UTF-8, but match
 * ranges count UTF-16 units.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/RegularExpression.h"

namespace {

using core::RegularExpression;

// Meant for valid patterns, since the dereference needs a good result. The test of bad patterns
// calls compile itself.
RegularExpression compiled(const char* pattern) {
    auto regex = RegularExpression::compile(pattern);
    EXPECT_TRUE(regex.ok()) << pattern;
    return *regex;
}

TEST(RegularExpression, ReplaceAll) {
    struct Case { const char* pattern; const char* text; const char* replacement; const char* expected; };
    // In a replacement, $1 and $2 stand for capture groups and a backslash makes a dollar literal.
    // The template \$\$ therefore turns "5$" into "5$$".
    const Case cases[] = {
        {"[^0-9]", "+47 912-34 567", "", "4791234567"},
        {"<[^>]+>", "<p>Hei <b>\u00e6\u00f8\u00e5</b></p>", "", "Hei \u00e6\u00f8\u00e5"},
        {"(\\w+)@(\\w+)", "ola@bank kari@post", "$2:$1", "bank:ola post:kari"},
        {"x", "abc", "y", "abc"},
        {"\\$", "5$", "\\$\\$", "5$$"},
        {"\U0001F600", "a\U0001F600b\U0001F600", "-", "a-b-"},
    };
    for (const auto& c : cases) EXPECT_EQ(compiled(c.pattern).replaceAll(c.text, c.replacement), c.expected) << c.pattern;
}

TEST(RegularExpression, FirstMatchWithCaptureGroupsAndUTF16Ranges) {
    auto regex = compiled("(\\d+)-(x)?(\\p{L}+)");
    auto match = regex.firstMatch("\U0001F600 \u00e6 12-\u00f8st 34-xa");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(regex.numberOfCaptureGroups(), 3u);
    // Three capture groups give four entries, because index 0 holds the whole match.
    ASSERT_EQ(match->groups.size(), 4u);
    EXPECT_EQ(match->text(), "12-\u00f8st");
    EXPECT_EQ(match->groups[1], "12");
    EXPECT_EQ(match->groups[2], std::nullopt);  // the optional group took no part
    EXPECT_EQ(match->groups[3], "\u00f8st");
    // The emoji takes units 0 and 1, the space 2, the letter 3 and the next space 4, so the match
    // starts at 5 and is six units long. Group 3 begins after "12-", at 8.
    EXPECT_EQ(match->range(), (core::Range{5, 6}));  // the emoji counts two units
    EXPECT_EQ(match->ranges[3], (core::Range{8, 3}));
    EXPECT_EQ(match->ranges[2], std::nullopt);
}

TEST(RegularExpression, AllMatchesAndOptions) {
    auto words = compiled("[\\w-]+").matches("anne-lise, \u00c5se og ola");
    std::vector<std::string> texts;
    for (const auto& m : words) texts.push_back(m.text());
    EXPECT_EQ(texts, (std::vector<std::string>{"anne-lise", "\u00c5se", "og", "ola"}));

    // The dollar sign ties each alternative to the end of the text, so a .png in the middle
    // doesn't count.
    auto images = compiled(".jpg$|.png$");
    EXPECT_TRUE(images.matchesAnywhere("photo.png"));
    EXPECT_FALSE(images.matchesAnywhere("photo.png.txt"));

    RegularExpression::Options options;
    options.caseInsensitive = true;
    EXPECT_TRUE(RegularExpression::compile("\u00e6\u00f8\u00e5", options)->matchesAnywhere("\u00c6\u00d8\u00c5"));
    // An empty match in an empty text is found exactly once, so the search must also end after a
    // match of no length.
    EXPECT_TRUE(compiled("^$").matches("").size() == 1);
}

TEST(RegularExpression, BadPatternIsAnErrorValue) {
    for (const char* bad : {"(", "[a-", "*x", "a{2,1}", "\\"}) {
        auto regex = RegularExpression::compile(bad, {});
        ASSERT_FALSE(regex.ok()) << bad;
        EXPECT_EQ(regex.error().domain(), RegularExpression::kErrorDomain) << bad;
        EXPECT_FALSE(regex.error().localizedDescription().empty()) << bad;
    }
}

TEST(RegularExpression, RunawayBacktrackingGivesUpWithALogLine) {
    core::LogCapture log;
    auto regex = compiled("(a+)+$");
    // The nested quantifiers can split forty letters in exponentially many ways before the b rules
    // them all out. The search has to be abandoned, not run to its end.
    const std::string text = std::string(40, 'a') + "b";
    EXPECT_FALSE(regex.firstMatch(text).has_value());
    EXPECT_EQ(regex.replaceAll(text, "x"), text);
    EXPECT_TRUE(log.contains("regular expression:"));
}

TEST(RegularExpression, BadReplacementTemplateKeepsTheText) {
    core::LogCapture log;
    // The pattern has no capture group, so $9 refers to nothing.
    EXPECT_EQ(compiled("a").replaceAll("abc", "$9"), "abc");
    EXPECT_TRUE(log.contains("regular expression: replacement stopped"));
}

}  // namespace
