/*
 * Parses dates with the one shared formatter, finds the next given weekday, and measures the time
 * since dates stored in the user defaults. The shorter dateFromString forms pass on to the
 * four-argument one, which takes the formatter's lock. The weekday lookup takes the same lock in
 * its helper and has released it before computing the date. The seconds and minutes methods read
 * what setCurrentDateForKey stored under the same key.
 */
#include "VuzoRed/NSDateExtension.h"

#include <charconv>
#include <cmath>

#include "VuzoRed/NSDateFormatterExtension.h"
#include "VuzoRed/NSLocaleExtension.h"
#include "core/UserDefaults.h"

namespace {

constexpr const char* kDefaultPattern = "yyyy-MM-dd'T'HH:mm:ss";
constexpr double kSecondsPerDay = 86400;

// Formats now with the pattern "e" and reads the number back, so the numbering follows the
// Norwegian locale and not the device's. Text that does not start with a number leaves 0.
int todaysWeekdayNumber() {
    auto& shared = NSDateFormatterExtension::sharedFormatter();
    std::lock_guard<std::mutex> lock(shared.lock);
    shared.formatter.setTimeZone(core::DateFormatter::deviceTimeZone());
    shared.formatter.setLocaleIdentifier(NSLocaleExtension::sharedNorwegianLocale());
    shared.formatter.setPattern("e");
    std::string text = shared.formatter.stringFromDate(core::Date::now());
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

std::optional<core::Date> NSDateExtension::dateFromString(const std::optional<std::string>& text,
                                                          const std::optional<std::string>& timeZone,
                                                          const std::string& dateFormat,
                                                          const std::optional<std::string>& locale) {
    auto& shared = NSDateFormatterExtension::sharedFormatter();
    std::lock_guard<std::mutex> lock(shared.lock);
    if (!text) return std::nullopt;
    // The formatter keeps its last user's settings, so zone, locale and pattern are all set before
    // each parse.
    shared.formatter.setTimeZone(timeZone ? *timeZone : core::DateFormatter::deviceTimeZone());
    shared.formatter.setLocaleIdentifier(locale ? *locale : NSLocaleExtension::sharedParseLocale());
    shared.formatter.setPattern(dateFormat);
    return shared.formatter.dateFromString(*text);
}

std::optional<core::Date> NSDateExtension::dateFromString(const std::optional<std::string>& text,
                                                          const std::optional<std::string>& timeZone) {
    return dateFromString(text, timeZone, kDefaultPattern);
}

std::optional<core::Date> NSDateExtension::dateFromString(const std::optional<std::string>& text) {
    return dateFromString(text, std::nullopt);
}

core::Date NSDateExtension::dateForNextWeekday(int weekday) {
    int today = todaysWeekdayNumber();
    core::Date now = core::Date::now();
    if (today == weekday) return now;
    // A day earlier in the week wraps into the next one: today 5 and weekday 2 give 2 - 5 + 7 = 4
    // days.
    int days = today < weekday ? weekday - today : weekday - today + 7;
    return now.addingTimeInterval(days * kSecondsPerDay);
}

void NSDateExtension::setCurrentDateForKey(const std::string& key) {
    if (key.empty()) return;
    auto defaults = core::UserDefaults::standard();
    defaults->setDate(core::Date::now(), key);
    defaults->synchronize();
}

double NSDateExtension::secondsSinceDateForKey(const std::string& key) {
    if (key.empty()) return -1;
    auto date = core::UserDefaults::standard()->dateForKey(key);
    if (!date) return -1;
    // Truncates toward zero; a stored date in the future gives a negative count.
    return std::trunc(core::Date::now().timeIntervalSince(*date));
}

double NSDateExtension::minutesSinceDateForKey(const std::string& key) {
    double seconds = secondsSinceDateForKey(key);
    // Passes the -1 through undivided; 59 seconds give 0 and 125 give 2.
    if (seconds <= 0) return seconds;
    return std::trunc(seconds / 60);
}
