/*
 * Checks date formatting, parsing and calendar conversion around one fixed moment, seen through
 * different patterns, locales and time zones. The pattern cases are also read back, so a pattern
 * has to work both ways. Where no zone is set the TZ environment variable decides, and tests that
 * rely on it change it through a guard. Feed dates have a reader for each of two formats, and the
 * calendar test splits and rebuilds dates without a formatter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/Calendar.h"
#include "core/DateFormatter.h"

using core::Calendar;
using core::Date;
using core::DateComponents;
using core::DateFormatter;

namespace {

const Date kMoment(1'700'000'000);  // Tuesday 14 November 2023, 22:13:20 UTC

// Sets TZ for the whole process while it lives and then restores it. The old value is copied, as
// setenv may invalidate what getenv returned, and a variable that was absent is removed again
// rather than left empty.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace

TEST(DateFormatter, FormatsAndParsesThePatternsInUse) {
    struct Case {
        const char* pattern;
        const char* locale;
        const char* zone;
        const char* text;
        Date parsed;  // minutes-only patterns drop the seconds
    };
    // Date-only text reads as midnight in the formatter's zone: 14.11.2023 in Oslo is 23:00 UTC on
    // the 13th, 1699916400. The quoted T in a pattern is a literal letter.
    const std::vector<Case> cases = {
        {"dd.MM.yyyy", "nb_NO", "Europe/Oslo", "14.11.2023", Date(1'699'916'400)},
        {"dd.MM.yyyy HH:mm", "no_NB", "Europe/Oslo", "14.11.2023 23:13", Date(1'699'999'980)},
        {"yyyy-MM-dd'T'HH:mm:ss", "no_NB", "Europe/Oslo", "2023-11-14T23:13:20", kMoment},
        {"yyyy-MM-dd'T'HH:mm:ss", "en_US", "America/New_York", "2023-11-14T17:13:20", kMoment},
        {"EEE, dd LLL yyyy HH:mm:ss zzz", "en_US", "GMT", "Tue, 14 Nov 2023 22:13:20 GMT", kMoment},
        {"EEE, dd MMM yyyy HH:mm:ss ZZZ", "en_US", "Europe/Oslo", "Tue, 14 Nov 2023 23:13:20 +0100", kMoment},
        {"EEEE d. MMMM yyyy", "nb_NO", "Europe/Oslo", "tirsdag 14. november 2023", Date(1'699'916'400)},
    };
    for (const auto& c : cases) {
        DateFormatter formatter(c.pattern, c.locale);
        formatter.setTimeZone(c.zone);
        EXPECT_EQ(formatter.stringFromDate(kMoment), c.text) << c.pattern;
        EXPECT_EQ(formatter.dateFromString(c.text), c.parsed) << c.pattern;
    }
    // One formatter set up again for each case, as the shared one is: the same zone or locale
    // again keeps the format, a new one replaces it.
    DateFormatter shared;
    for (const auto& c : cases) {
        shared.setTimeZone(c.zone);
        shared.setLocaleIdentifier(c.locale);
        shared.setPattern(c.pattern);
        EXPECT_EQ(shared.stringFromDate(kMoment), c.text) << c.pattern;
        EXPECT_EQ(shared.dateFromString(c.text), c.parsed) << c.pattern;
    }
}

TEST(DateFormatter, GivesTheLocalWeekdayNumber) {
    // "e" counts from the locale's first day of the week: Monday in Norway, Sunday in the US.
    DateFormatter norwegian("e", "nb_NO");
    DateFormatter american("e", "en_US");
    norwegian.setTimeZone("Europe/Oslo");
    american.setTimeZone("Europe/Oslo");
    // Offsets in days from Tuesday: 5 is Sunday, the last day of a Norwegian week, and 6 is
    // Monday, the first.
    const std::vector<std::pair<int, const char*>> days = {{0, "2"}, {1, "3"}, {5, "7"}, {6, "1"}};
    for (auto [offset, text] : days) {
        EXPECT_EQ(norwegian.stringFromDate(kMoment.addingTimeInterval(offset * 86400.0)), text) << offset;
    }
    EXPECT_EQ(american.stringFromDate(kMoment), "3");
}

TEST(DateFormatter, ParsesStrictly) {
    DateFormatter formatter("dd.MM.yyyy HH:mm", "nb_NO");
    formatter.setTimeZone("Europe/Oslo");
    EXPECT_FALSE(formatter.isLenient());
    // An impossible day, month or hour, missing or trailing text, wrong separators and invalid
    // UTF-8 each make the whole parse fail; a readable prefix is not enough.
    for (const char* text : {"", "31.02.2024 10:00", "14.13.2023 10:00", "14.11.2023 25:00", "14.11.2023",
                             "14.11.2023 10:00 extra", "14/11/2023 10:00", "garbage", "\xFF\xFE"}) {
        EXPECT_FALSE(formatter.dateFromString(text)) << text;
    }
    EXPECT_TRUE(formatter.dateFromString("29.02.2024 10:00"));

    formatter.setLenient(true);
    // February 2024 has 29 days, so lenient parsing carries the 31st two days over, to 2 March.
    EXPECT_EQ(formatter.dateFromString("31.02.2024 10:00"), formatter.dateFromString("02.03.2024 10:00"));
}

TEST(DateFormatter, UsesTheDeviceZoneUnlessOneIsSet) {
    // Set before the formatter is made. Tokyo is nine hours ahead of UTC, which moves 22:13 to
    // 07:13 the next day.
    ScopedTimeZone zone("Asia/Tokyo");
    EXPECT_EQ(DateFormatter::deviceTimeZone(), "Asia/Tokyo");
    DateFormatter formatter("yyyy-MM-dd HH:mm");
    EXPECT_EQ(formatter.timeZone(), "Asia/Tokyo");
    EXPECT_EQ(formatter.stringFromDate(kMoment), "2023-11-15 07:13");
    formatter.setTimeZone("UTC");
    EXPECT_EQ(formatter.stringFromDate(kMoment), "2023-11-14 22:13");
    formatter.setTimeZone("Nowhere/Special");
    EXPECT_EQ(formatter.timeZone(), "GMT");
}

TEST(DateFormatter, ReadsFeedDates) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // The weekday and the seconds may be left out, the time may not. Named zones count as well:
    // 17:13:20 EST plus five hours is 22:13:20 UTC.
    const std::vector<Case> rss = {
        {"Tue, 14 Nov 2023 22:13:20 GMT", kMoment},
        {"Tue, 14 Nov 2023 23:13:20 +0100", kMoment},
        {"Tue, 14 Nov 2023 17:13:20 EST", kMoment},
        {"14 Nov 2023 22:13:20 GMT", kMoment},
        {"Tue, 14 Nov 2023 22:13 GMT", Date(1'699'999'980)},
        {"Tue, 14 Nov 2023", std::nullopt},
        {"2023-11-14T22:13:20Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : rss) EXPECT_EQ(DateFormatter::dateFromRFC822String(c.text), c.date) << c.text;

    // An offset or Z is required, and fractions of a second are kept.
    const std::vector<Case> atom = {
        {"2023-11-14T22:13:20Z", kMoment},
        {"2023-11-14T23:13:20+01:00", kMoment},
        {"2023-11-14T22:13:20.5Z", kMoment.addingTimeInterval(0.5)},
        {"2023-11-14T22:13:20.123-00:00", kMoment.addingTimeInterval(0.123)},
        {"2023-11-14T22:13:20", std::nullopt},
        {"Tue, 14 Nov 2023 22:13:20 GMT", std::nullopt},
    };
    for (const auto& c : atom) {
        auto date = DateFormatter::dateFromRFC3339String(c.text);
        ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
        if (date) {
            // A double near 1.7e9 has steps of about 2.4e-7, so a fraction such as 0.123 is not
            // exact and is compared within 1e-6.
            EXPECT_NEAR(date->timeIntervalSince1970(), c.date->timeIntervalSince1970(), 1e-6) << c.text;
        }
    }
}

TEST(DateFormatter, SeparateFormattersOnTwoThreadsKeepTheirOwnLocale) {
    auto work = [](const char* locale, std::vector<std::string>& out) {
        DateFormatter formatter("EEEE d. MMMM yyyy", locale);
        formatter.setTimeZone("Europe/Oslo");
        for (int day = 0; day < 100; ++day) {  // all in winter time
            out.push_back(formatter.stringFromDate(kMoment.addingTimeInterval(day * 86400.0)));
            // Day 0 is midnight on 14 November in Oslo, and whole days can be added as 86400 s
            // because no clock change falls in the range. A failure is marked in the text and
            // checked after the joins.
            if (formatter.dateFromString(out.back()) != Date(1'699'916'400 + day * 86400.0))
                out.back() += " (did not read back)";
        }
    };
    std::vector<std::string> norwegian, english;
    std::thread first(work, "nb_NO", std::ref(norwegian));
    std::thread second(work, "en_US", std::ref(english));
    first.join();
    second.join();
    EXPECT_EQ(norwegian.front(), "tirsdag 14. november 2023");
    EXPECT_EQ(english.front(), "Tuesday 14. November 2023");
    EXPECT_EQ(norwegian[30], "torsdag 14. desember 2023");
    EXPECT_EQ(english[30], "Thursday 14. December 2023");
    for (const auto& text : norwegian) EXPECT_EQ(text.find("did not"), std::string::npos) << text;
    for (const auto& text : english) EXPECT_EQ(text.find("did not"), std::string::npos) << text;
}

TEST(Calendar, SplitsAndBuildsDatesInAZone) {
    struct Case {
        const char* zone;
        DateComponents components;
    };
    // The last number is the weekday, with Sunday as 1: Tuesday is 3. Kiritimati is 14 hours
    // ahead, so there it is already Wednesday, 4.
    const std::vector<Case> cases = {
        {"UTC", {2023, 11, 14, 22, 13, 20, 3}},
        {"Europe/Oslo", {2023, 11, 14, 23, 13, 20, 3}},
        {"Pacific/Kiritimati", {2023, 11, 15, 12, 13, 20, 4}},
        {"America/Los_Angeles", {2023, 11, 14, 14, 13, 20, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calendar::components(kMoment, c.zone), c.components) << c.zone;
        EXPECT_EQ(Calendar::date(c.components, c.zone), kMoment) << c.zone;
    }
    EXPECT_EQ(Calendar::components(Date(0), "UTC"), (DateComponents{1970, 1, 1, 0, 0, 0, 5}));
    // The weekday of 0 does not matter when building: the other fields decide the date.
    EXPECT_EQ(Calendar::date({2024, 2, 29, 12, 0, 0, 0}, "UTC"), Date(1'709'208'000));
    // A date that does not exist gives no value; it is not rolled over to 1 March.
    EXPECT_FALSE(Calendar::date({2023, 2, 29, 12, 0, 0, 0}, "UTC"));
    EXPECT_FALSE(Calendar::date({2023, 13, 1, 0, 0, 0, 0}, "UTC"));

    ScopedTimeZone zone("Europe/Oslo");
    EXPECT_EQ(Calendar::components(kMoment).hour, 23);
}
