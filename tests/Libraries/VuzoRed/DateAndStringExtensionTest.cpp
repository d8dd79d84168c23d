/*
 * Checks date parsing and formatting, weekday and elapsed-time arithmetic, and string helpers for
 * markup, padding and sorting. Norwegian is the default language and the device's zone the default
 * zone; a caller can override either for a single call. Tests that depend on the zone or the
 * current time set them first through ZoneOverride and ManualClock, so the expected numbers hold
 * on any machine. Elapsed time goes through the user defaults: one call stores the current date
 * under a key and later calls measure from it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "VuzoRed/NSDateExtension.h"
#include "VuzoRed/NSStringExtension.h"
#include "ZoneOverride.h"
#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/UserDefaults.h"

namespace {

// An explicit zone wins over the device's. Text that is missing, malformed or names an impossible
// day gives no date rather than a nearby one.
TEST(NSDateExtensionTest, ParsesInTheDevicesZoneUnlessOneIsGiven) {
    struct Case {
        const char* deviceZone;
        std::optional<std::string> text;
        std::optional<std::string> zone;
        std::optional<double> expected;
    };
    // 12:30 in Oslo in January is 11:30 UTC, or 1389353400. The same text read in New York is
    // 17:30 UTC, six hours or 21600 s later, and read as UTC it is one hour later.
    const Case cases[] = {
        {"Europe/Oslo", "2014-01-10T12:30:00", std::nullopt, 1389353400},
        {"America/New_York", "2014-01-10T12:30:00", std::nullopt, 1389375000},
        {"America/New_York", "2014-01-10T12:30:00", "Europe/Oslo", 1389353400},
        {"Europe/Oslo", "2014-01-10T12:30:00", "UTC", 1389357000},
        {"Europe/Oslo", std::nullopt, std::nullopt, std::nullopt},
        {"Europe/Oslo", "2014-01-10 12:30:00", std::nullopt, std::nullopt},  // does not match the pattern
        {"Europe/Oslo", "2014-02-30T12:30:00", std::nullopt, std::nullopt},  // no such day
        {"Europe/Oslo", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ZoneOverride zone(c.deviceZone);
        auto date = NSDateExtension::dateFromString(c.text, c.zone);
        // Comparing presence first, and stopping on a mismatch, keeps the dereference of the
        // expected value below valid.
        ASSERT_EQ(date.has_value(), c.expected.has_value()) << c.deviceZone << " " << c.text.value_or("nil");
        if (date) {
            EXPECT_EQ(date->timeIntervalSince1970(), *c.expected) << c.deviceZone;
        }
    }
}

// The English locale given to one call must not stick: straight afterwards "May" is refused and
// "mai" accepted.
TEST(NSDateExtensionTest, CallersLocaleAppliesToThatParseOnly) {
    ZoneOverride zone("UTC");
    auto english = NSDateExtension::dateFromString("10 May 2014", std::nullopt, "dd MMMM yyyy", "en_US");
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->timeIntervalSince1970(), 1399680000);
    // The next parse is Norwegian again.
    EXPECT_FALSE(NSDateExtension::dateFromString("10 May 2014", std::nullopt, "dd MMMM yyyy").has_value());
    EXPECT_TRUE(NSDateExtension::dateFromString("10 mai 2014", std::nullopt, "dd MMMM yyyy").has_value());
}

// One thread parses in English and UTC while the other formats in Norwegian and Oslo time. If
// settings leaked between them, the parse would fail or be an hour off, and the text would show
// another month name or 11:30.
TEST(NSDateExtensionTest, SharedFormatterKeepsEachCallersSettingsAcrossThreads) {
    ZoneOverride zone("Europe/Oslo");
    const core::Date january(1389353400);
    // Atomic, so that a count is sound from whichever thread it is made; the totals are read only
    // after the join.
    std::atomic<int> wrongParses{0};
    std::atomic<int> wrongTexts{0};
    std::thread parser([&] {
        for (int i = 0; i < 300; ++i) {
            auto date = NSDateExtension::dateFromString("10 January 2014", "UTC", "dd MMMM yyyy", "en_US");
            if (!date || date->timeIntervalSince1970() != 1389312000) ++wrongParses;
        }
    });
    for (int i = 0; i < 300; ++i) {
        if (NSStringExtension::stringFromDate(january, "d. MMMM yyyy HH:mm", std::nullopt) != "10. januar 2014 12:30")
            ++wrongTexts;
    }
    parser.join();
    EXPECT_EQ(wrongParses, 0);
    EXPECT_EQ(wrongTexts, 0);
}

TEST(NSDateExtensionTest, NextWeekdayCountsFromTodaysNorwegianWeekdayNumber) {
    ZoneOverride zone("Europe/Oslo");
    // Tuesday 14 November 2023, 23:13 in Oslo: weekday number 2 (Monday is 1).
    auto clock = core::ManualClock::install(1'700'000'000.0);
    const double now = clock->now();
    // Today's own number gives today, not a week ahead. Later numbers add the difference, 7 - 2 =
    // 5 days, and earlier ones wrap around: 1 - 2 + 7 = 6. The time of day is kept.
    EXPECT_EQ(NSDateExtension::dateForNextWeekday(2).timeIntervalSince1970(), now);
    EXPECT_EQ(NSDateExtension::dateForNextWeekday(3).timeIntervalSince1970(), now + 86400);
    EXPECT_EQ(NSDateExtension::dateForNextWeekday(7).timeIntervalSince1970(), now + 5 * 86400);
    EXPECT_EQ(NSDateExtension::dateForNextWeekday(1).timeIntervalSince1970(), now + 6 * 86400);
}

TEST(NSDateExtensionTest, SecondsAndMinutesSinceAStoredDate) {
    // -1 means that no usable date is stored: the key is empty, was never set, or holds something
    // else.
    auto clock = core::ManualClock::install();
    EXPECT_EQ(NSDateExtension::secondsSinceDateForKey("lastVisit"), -1);
    EXPECT_EQ(NSDateExtension::minutesSinceDateForKey("lastVisit"), -1);
    EXPECT_EQ(NSDateExtension::secondsSinceDateForKey(""), -1);
    NSDateExtension::setCurrentDateForKey("");
    // The whole store is checked, so this shows that an empty key writes nothing, provided the
    // store was empty to begin with.
    EXPECT_TRUE(core::UserDefaults::standard()->dictionaryRepresentation().empty());

    NSDateExtension::setCurrentDateForKey("lastVisit");
    EXPECT_EQ(NSDateExtension::secondsSinceDateForKey("lastVisit"), 0);
    EXPECT_EQ(NSDateExtension::minutesSinceDateForKey("lastVisit"), 0);
    // Fractions are dropped: 179.9 s gives 179 seconds and, being just short of three minutes, 2
    // minutes.
    clock->setNow(clock->now() + 179.9);
    EXPECT_EQ(NSDateExtension::secondsSinceDateForKey("lastVisit"), 179);
    EXPECT_EQ(NSDateExtension::minutesSinceDateForKey("lastVisit"), 2);
    clock->setNow(clock->now() - 200);  // the clock went back: negative seconds stay seconds
    // The stored date is now 20.1 s ahead of the clock, and cutting toward zero gives -20. The
    // minutes call returns that same number undivided, so a negative result there is not in
    // minutes.
    EXPECT_EQ(NSDateExtension::secondsSinceDateForKey("lastVisit"), -20);
    EXPECT_EQ(NSDateExtension::minutesSinceDateForKey("lastVisit"), -20);

    // A value of the wrong type under the key is treated as if no date were there.
    core::UserDefaults::standard()->setString("not a date", "lastVisit");
    EXPECT_EQ(NSDateExtension::secondsSinceDateForKey("lastVisit"), -1);
}

// The third argument is the locale, Norwegian when left out. Without a date, or with a missing or
// empty pattern, there is no text at all, not an empty one.
TEST(NSStringExtensionTest, FormatsDatesInNorwegianUnlessALocaleIsGiven) {
    ZoneOverride zone("Europe/Oslo");
    const core::Date date(1389353400);
    EXPECT_EQ(NSStringExtension::stringFromDate(date, "d. MMMM yyyy", std::nullopt), "10. januar 2014");
    EXPECT_EQ(NSStringExtension::stringFromDate(date, "EEEE", std::nullopt), "fredag");
    EXPECT_EQ(NSStringExtension::stringFromDate(date, "d MMMM", "en_US"), "10 January");
    EXPECT_EQ(NSStringExtension::stringFromDate(std::nullopt, "d", std::nullopt), std::nullopt);
    EXPECT_EQ(NSStringExtension::stringFromDate(date, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(NSStringExtension::stringFromDate(date, "", std::nullopt), std::nullopt);
}

TEST(NSStringExtensionTest, RemovingMarkupTable) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The text from a "<" to the next ">" is taken as one piece and removed wherever it occurs;
    // then spaces, tabs and line breaks at both ends are trimmed.
    const Case cases[] = {
        {"  <b>Åpent</b> 9-16  ", "Åpent 9-16"},
        {"\n<p>Man-fre</p>\t", "Man-fre"},
        {"a < b", "a < b"},                        // a "<" without ">" stays
        {"<br>x<br>y<br>", "xy"},                  // every occurrence of the piece
        {"<a href=\"x\">link</a> 1 > 0", "link 1 > 0"},
        {"<<b>>", ">"},                            // the piece "<<b>" goes, its ">" stays
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NSStringExtension::stringByRemovingMarkup(c.text), c.expected) << c.text;
}

TEST(NSStringExtensionTest, PaddingTable) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> padding;
        int length;
        int style;
        std::optional<std::string> expected;
    };
    // Style 0 pads in front and style 2 behind. In the "ab" row five characters are needed before
    // the 7, so the padding is cut to "ababa". A length at or below that of the text leaves it
    // whole, while a negative length or a missing argument gives no result.
    const Case cases[] = {
        {"7", "0", 3, 0, "007"},
        {"7", "0", 3, 2, "700"},
        {"7", "0", 1, 0, "7"},
        {"7", "0", 0, 2, "7"},
        {"7", "ab", 6, 0, "ababa7"},      // the padding repeated and cut at the end
        {"æø", "-", 4, 2, "æø--"},        // lengths count characters, not bytes
        {"", "0", 2, 0, "00"},
        {"7", "0", -1, 0, std::nullopt},
        {std::nullopt, "0", 3, 0, std::nullopt},
        {"7", std::nullopt, 3, 0, std::nullopt},
        {"7", "0", 3, 1, "77"},           // other styles give the text twice
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringExtension::stringByPaddingString(c.text, c.padding, c.length, c.style), c.expected)
            << c.text.value_or("nil") << " " << c.padding.value_or("nil") << " " << c.length << " " << c.style;
    }
}

TEST(NSStringExtensionTest, NorwegianComparisonIgnoresCaseAndOrdersTheLastThreeLetters) {
    EXPECT_EQ(NSStringExtension::compareWithNorwegianLocalization("ålesund", "Ålesund"), std::weak_ordering::equivalent);
    EXPECT_EQ(NSStringExtension::compareWithNorwegianLocalization("Zebra", "Ærlig"), std::weak_ordering::less);
    // Æ, Ø and Å come after Z in that order. Comparing UTF-8 bytes would put Å before Ø and get
    // this pair wrong.
    EXPECT_EQ(NSStringExtension::compareWithNorwegianLocalization("Øst", "Ås"), std::weak_ordering::less);
    EXPECT_EQ(NSStringExtension::compareWithNorwegianLocalization("Bergen", "oslo"), std::weak_ordering::less);
}

TEST(NSStringExtensionTest, SystemValues) {
    // The platform name depends on the machine, so only its presence can be checked.
    EXPECT_FALSE(NSStringExtension::platformString().empty());
    EXPECT_EQ(NSStringExtension::documentsDirectoryString(), core::FileManager::documentsDirectory());
}

}  // namespace
