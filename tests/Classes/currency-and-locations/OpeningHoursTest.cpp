/*
 * Feeds raw records to OpeningHours and LegacyOpeningHours and compares the text they build. The
 * season is judged by today's date, so setToday installs a manual clock before a seasonal summary
 * is asked for. summaryOf makes a fresh OpeningHours for each check, because an object holds on to
 * the first summary it builds. The language is shared state too, and the test that changes it puts
 * English back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "currency-and-locations/LegacyOpeningHours.h"
#include "currency-and-locations/OpeningHours.h"
#include "core/Calendar.h"
#include "core/Clock.h"

namespace {

// The result is dereferenced unchecked, so year, month and day must form a real calendar date.
core::Date localNoon(int year, int month, int day) {
    return *core::Calendar::date({year, month, day, 12, 0, 0});
}

void setToday(int year, int month, int day) {
    core::ManualClock::install(localNoon(year, month, day).timeIntervalSince1970());
}

// Arguments left out become empty strings under their keys, not missing keys.
std::optional<std::string> summaryOf(const std::string& normal, const std::string& summer = "",
                                     const std::string& period = "") {
    core::Value::Dictionary record{{"OPENINGHOURS", normal},
                                   {"OPENINGHOURS_SUMMER", summer},
                                   {"SUMMERTIME_DURATION", period}};
    return OpeningHours(record).summary();
}

// Commas separate entries and colons separate fields: a day code, then from hour, from minute, to
// hour, to minute. Code 2 is Monday and 1 is Sunday. Neighbouring entries with equal hours merge,
// so 2 to 5 read Monday-Thursday, 6 starts a line of its own because it ends at 17:00, and 7 and
// 1, having no times, share a Closed line.
TEST(OpeningHours, SummaryFromHoursStrings) {
    struct Case {
        std::string source;
        std::optional<std::string> summary;
    };
    // The day and closed texts come from the English string table.
    const std::vector<Case> cases = {
        {"2:08:00:16:00,3:08:00:16:00,4:08:00:16:00,5:08:00:16:00,6:08:00:17:00,7,1",
         "Monday-Thursday: 08:00-16:00\nFriday: 08:00-17:00\nSaturday-Sunday: Closed\n"},
        {"2:8:0:16:30", "Monday: 8:0-16:30\n"},
        {"2:08:00,3:08:00:16", "Monday-Tuesday: Closed\n"},
        {"2:08:00:16:00,4:08:00:16:00", "Monday-Wednesday: 08:00-16:00\n"},
        {"j:09:00:12:00,n", "Christmas Eve: 09:00-12:00\nNew Year's Eve: Closed\n"},
        {"Etter avtale", "Etter avtale"},
        {"2:08:00:16:00,Etter avtale:ring oss", "Etter avtale"},
        {"F&oslash;rst:x,2:08:00:16:00,Sist &amp; <b>best</b>", "Sist & best"},
        {"2:08:00:16:00,,3:08:00:16:00", ""},
        {"2:08:00:16:00,", ""},
        {"", std::nullopt},
    };
    // Too few time fields count as closed. An entry that starts with neither a day nor a holiday
    // code replaces the whole summary, and the last such entry wins, with tags stripped and
    // entities decoded. An empty entry, even after a trailing comma, gives an empty summary, while
    // an empty source gives none.
    for (const auto& c : cases) EXPECT_EQ(summaryOf(c.source), c.summary) << c.source;
}

TEST(OpeningHours, SummaryInNorwegian) {
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    EXPECT_EQ(summaryOf("2:08:30:16:00,3:08:30:16:00,4:08:30:16:00,5:08:30:16:00,6:08:30:16:00,7,1,j:09:00:12:00"),
              "Mandag-Fredag: 08:30-16:00\nLørdag-Søndag: Stengt\nJulaften: 09:00-12:00\n");
    // The shared instance keeps its language, and the other tests here expect English.
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
}

TEST(OpeningHours, SummerHoursAcrossThePeriodBoundaries) {
    struct Case {
        std::string period;
        int month, day;
        bool summer;
    };
    // Both ends of a period belong to it, and one that ends before it starts runs over New Year:
    // 1201-0115 holds 1 December and 15 January but not 16 January. A period one character short
    // falls back to the normal hours, while a different separator does not.
    const std::vector<Case> cases = {
        {"0601-0815", 5, 31, false}, {"0601-0815", 6, 1, true},   {"0601-0815", 8, 15, true},
        {"0601-0815", 8, 16, false}, {"1201-0115", 12, 1, true},  {"1201-0115", 1, 15, true},
        {"1201-0115", 1, 16, false}, {"1201-0115", 11, 30, false}, {"060-0815", 7, 1, false},
        {"0601/0815", 7, 1, true},   {"xx01-0815", 7, 1, true},
    };
    for (const auto& c : cases) {
        setToday(2024, c.month, c.day);
        EXPECT_EQ(summaryOf("2:08:00:16:00", "2:10:00:14:00", c.period),
                  c.summer ? "Monday: 10:00-14:00\n" : "Monday: 08:00-16:00\n")
            << c.period << " on " << c.month << "/" << c.day;
    }
}

TEST(OpeningHours, SummerHoursWithoutNormalHoursHaveNoSummaryOutsideSummer) {
    setToday(2024, 9, 1);
    EXPECT_EQ(summaryOf("", "2:10:00:14:00", "0601-0815"), std::nullopt);
    setToday(2024, 7, 1);
    EXPECT_EQ(summaryOf("", "2:10:00:14:00", "0601-0815"), "Monday: 10:00-14:00\n");
}

TEST(OpeningHours, SummaryIsKeptOnceBuilt) {
    setToday(2024, 8, 15);
    OpeningHours hours({{"OPENINGHOURS", "2:08:00:16:00"},
                        {"OPENINGHOURS_SUMMER", "2:10:00:14:00"},
                        {"SUMMERTIME_DURATION", "0601-0815"}});
    EXPECT_EQ(hours.summary(), "Monday: 10:00-14:00\n");
    // A new object would show the normal hours on this day, the first after the period.
    setToday(2024, 8, 16);
    EXPECT_EQ(hours.summary(), "Monday: 10:00-14:00\n");
    EXPECT_EQ(hours.holidaySummary(), std::nullopt);
}

TEST(LegacyOpeningHours, SeasonalEntry) {
    // Months and days may arrive as numbers or as text. The missing HTMLLINE2 leaves no blank
    // line, and markup is kept here.
    LegacyOpeningHours winter({{"TIDKEY", "K1"},
                               {"PERIODBEGINMONTH", core::Value::number("10")},
                               {"PERIODBEGINDAY", "1"},
                               {"PERIODENDMONTH", 3},
                               {"PERIODENDDAY", "31"},
                               {"HTMLLINE1", "Man-Fre 9-16"},
                               {"HTMLLINE3", "<b>Lør</b> stengt"}});
    EXPECT_EQ(winter.key(), "K1");
    EXPECT_EQ(winter.summary(), "Man-Fre 9-16\n<b>Lør</b> stengt\n");
    // The period has no year and runs over New Year, so October 2024 and March 2025 both fall
    // inside it.
    EXPECT_TRUE(winter.isValidForDate(localNoon(2024, 10, 1)));
    EXPECT_TRUE(winter.isValidForDate(localNoon(2025, 3, 31)));
    EXPECT_FALSE(winter.isValidForDate(localNoon(2025, 4, 1)));
    EXPECT_EQ(LegacyOpeningHours({}).summary(), "");
}

}  // namespace
