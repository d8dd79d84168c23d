/*
 * Table tests for small helpers on strings, dates and collections. Most string cases are pure
 * input and output pairs that run through one loop, with the input printed on failure. The
 * localization and date tests depend on process-wide state instead: an environment variable, the
 * assertion mode, the current language and the time zone. They set that state before calling the
 * helper, and the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/NSDateRM.h"
#include "VuzoRed/NSMutableArrayRM.h"
#include "VuzoRed/NSMutableDictionaryRM.h"
#include "VuzoRed/NSStringRM.h"
#include "ZoneOverride.h"
#include "core/Assert.h"
#include "core/Log.h"
#include "core/UTF16.h"
#include "support/TemporaryHome.h"

namespace {

TEST(NSStringRMTest, EntityTable) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A numeric reference may lack its ";", as "&#67" at the end of the second text still gives C,
    // while a named one may not. Text that forms no known reference passes through unchanged,
    // ampersand included. Decoding makes one pass, so its own output is not decoded again.
    const Case cases[] = {
        {"Fish &amp; Chips &euro;5", "Fish & Chips €5"},
        {"&#65;&#x42;&#67", "ABC"},
        {"&#X41;", "&#X41;"},  // upper-case X is not hexadecimal
        {"&#zz;", "&#zz;"},
        {"&#x;", "&#x;"},
        {"&# 1", "&# 1"},
        {"&foo;", "&foo;"},
        {"AT&T", "AT&T"},
        {"R & D", "R & D"},
        {"&AMP;", "&AMP;"},     // exact case only
        {"&amp", "&amp"},       // named forms need their ";"
        {"&lang;&rang;", "\u2329\u232A"},
        {"&lt;b&gt; &quot;x&quot; &apos;y&apos;", "<b> \"x\" 'y'"},
        {"&nbsp;&laquo;&raquo;&ndash;&mdash;&hellip;&bull;", "\u00A0\u00AB\u00BB\u2013\u2014\u2026\u2022"},
        {"&lsquo;&rsquo;&ldquo;&rdquo;", "\u2018\u2019\u201C\u201D"},
        {"&aring;&AElig;&oslash;&thetasym;&Yuml;", "åÆøϑŸ"},
        {"&amp;amp;", "&amp;"},  // decoded once
        {"&&amp;", "&&"},
        {"&#228;&#xe5;&#xE5;", "äåå"},
        {"&#+65;", "A"},
        {"tail &", "tail &"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NSStringRM::stringByDecodingXMLEntities(c.text), c.expected) << c.text;
}

TEST(NSStringRMTest, NumericReferencesGiveWholeCodePointsOrTheReplacementCharacter) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // 57343 is 0xDFFF, the last surrogate, and 0x110000 is one past the highest code point, so the
    // cases sit on the edges of the valid range. The twenty-digit number overflows even 64 bits
    // and must still end as the replacement character, not as a wrapped value.
    const Case cases[] = {
        {"&#128512;", "\U0001F600"},        // beyond the 16-bit range: the whole emoji
        {"&#x1F600;", "\U0001F600"},
        {"&#x10FFFF;", "\U0010FFFF"},
        {"&#xD800;", "\uFFFD"},             // a lone surrogate names no character
        {"&#57343;", "\uFFFD"},
        {"&#0;", "\uFFFD"},
        {"&#-65;", "\uFFFD"},
        {"&#x110000;", "\uFFFD"},
        {"&#99999999999999999999;", "\uFFFD"},
        {"&#65601;", "\U00010041"},         // not 65601 modulo 65536 ("A")
    };
    for (const auto& c : cases) {
        std::string decoded = NSStringRM::stringByDecodingXMLEntities(c.text);
        EXPECT_EQ(decoded, c.expected) << c.text;
        EXPECT_EQ(core::fromUTF16(core::toUTF16(decoded)), decoded) << c.text;  // valid UTF-8
    }
}

TEST(NSStringRMTest, StrippingTagsTable) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Paragraph and break tags leave a space, so words on either side do not run together, while
    // bare strong, em, span and a tags leave nothing. An a tag with attributes does leave a space.
    // A "<" with no closing ">" is ordinary text.
    const Case cases[] = {
        {"<p>Hello <strong>world</strong></p>", " Hello world "},
        {"<a href=\"x\">link</a>", " link"},
        {"<em>a</em><span>b</span><a>c</a>", "abc"},
        {"<br/>x<br/>y", " x y"},
        {"no tags", "no tags"},
        {"1 < 2", "1 < 2"},
        {"<P>x</P>", " x "},
    };
    for (const auto& c : cases) EXPECT_EQ(NSStringRM::stringByStrippingTags(c.text), c.expected) << c.text;
}

TEST(NSStringRMTest, WhitespaceTable) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A run of separators shrinks to one space and disappears at either end. Line separator,
    // paragraph separator, next line and form feed count as separators, and CR LF counts as one
    // run.
    const Case cases[] = {
        {"  one\n\n two\t", "one two"},
        {"a\u2028b\u2029c\u0085d\fe\r\nf", "a b c d e f"},
        {"\u00A0kept\u00A0", "\u00A0kept\u00A0"},  // a no-break space is not a separator here
        {" \t\n ", ""},
        {"", ""},
        {"x", "x"},
        {"Åse  Ødegård", "Åse Ødegård"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringRM::stringByRemovingNewLinesAndWhitespace(c.text), c.expected) << c.text;
    }
}

TEST(NSStringRMTest, LineFeedsBecomeBreaks) {
    EXPECT_EQ(NSStringRM::nl2br("a\nb"), "a<br />b");
    EXPECT_EQ(NSStringRM::nl2br("\n\n"), "<br /><br />");
    // The line feed is replaced, not kept beside the break, and the carriage return before it
    // stays.
    EXPECT_EQ(NSStringRM::nl2br("a\r\nb"), "a\r<br />b");
}

TEST(NSStringRMTest, LocalizesEveryKnownWordEverywhere) {
    std::string previous = std::getenv("SOLVRA_RESOURCES") ? std::getenv("SOLVRA_RESOURCES") : "";
    setenv("SOLVRA_RESOURCES", testsupport::fixturePath("localization/bundle").c_str(), 1);
    // An assertion fired during the set-up is recorded and the run goes on. Abort returns, and the
    // record is emptied, before the checks, so that a later assertion is not hidden.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    {
        core::LogCapture quiet;
        (void)RMLocalizationSystem::sharedLocalSystem();
        RMLocalizationSystem::alloc()->setLanguage("nb");
    }
    core::Assertions::setMode(core::AssertMode::Abort);
    core::Assertions::clearRecorded();
    // A known word is replaced inside a longer one too: "Greetings!" holds "Greeting", which
    // becomes "Hei" and leaves the "s", giving "Heis!".
    core::LogCapture log;
    // "Greeting" is known in nb; so is "Loading", but only as the key "Loading...".
    EXPECT_EQ(NSStringRM::RMLocalizeWords("Greeting, Loading... Greetings!"), "Hei, Loading... Heis!");
    EXPECT_EQ(NSStringRM::RMLocalizeWords("no words known"), "no words known");
    setenv("SOLVRA_RESOURCES", previous.c_str(), 1);
}

TEST(NSDateRMTest, SameDayAroundMidnight) {
    ZoneOverride zone("Europe/Oslo");
    // 2014-01-10 00:00:01 and 23:59:59 in Oslo (UTC+1), and 00:00:01 on the 11th.
    const core::Date early(1389308401), late(1389394799), nextDay(1389394801);
    // The first pair is 86398 seconds apart and shares a day; the second is 2 seconds apart and
    // does not. Comparing the time between them would get both wrong.
    EXPECT_TRUE(NSDateRM::isSameDay(early, late));
    EXPECT_FALSE(NSDateRM::isSameDay(late, nextDay));
    // The same two instants fall on one day in New York.
    ZoneOverride newYork("America/New_York");
    // In New York (UTC-5) the instants are 17:59:59 and 18:00:01 on the 10th. This override is
    // destroyed before the Oslo one, so the zones are undone in reverse order.
    EXPECT_TRUE(NSDateRM::isSameDay(late, nextDay));
}

TEST(CollectionRMTest, MissingObjectsAreSkipped) {
    std::vector<std::shared_ptr<int>> objects;
    NSMutableArrayRM::addObjectIfNotNull(objects, std::make_shared<int>(1));
    NSMutableArrayRM::addObjectIfNotNull(objects, std::shared_ptr<int>());
    EXPECT_EQ(objects.size(), 1u);
    core::Value::Array values;
    NSMutableArrayRM::addObjectIfNotNull(values, std::optional<core::Value>("x"));
    NSMutableArrayRM::addObjectIfNotNull(values, std::optional<core::Value>());
    EXPECT_EQ(values, core::Value::Array{core::Value("x")});

    core::Value::Dictionary dictionary{{"name", "old"}};
    // A missing value neither stores nor erases: the answer is false and the old entry stays.
    EXPECT_FALSE(NSMutableDictionaryRM::setObjectOrNull(dictionary, std::nullopt, "name"));
    EXPECT_EQ(dictionary.at("name"), core::Value("old"));
    EXPECT_FALSE(NSMutableDictionaryRM::setObjectOrNull(dictionary, std::nullopt, "other"));
    EXPECT_EQ(dictionary.count("other"), 0u);  // no null marker either
    EXPECT_TRUE(NSMutableDictionaryRM::setObjectOrNull(dictionary, core::Value("new"), "name"));
    EXPECT_EQ(dictionary.at("name"), core::Value("new"));
}

}  // namespace
