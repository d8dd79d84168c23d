/*
 * Converts between instants and Gregorian calendar fields by way of a fresh ICU calendar for every
 * call, so no state is shared between calls. Dates count seconds and ICU counts milliseconds,
 * hence the scaling in both directions.
 */
#include "core/Calendar.h"

#include <memory>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace core {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

// The calendar takes ownership of the zone, so it is not deleted here. ICU answers an unknown zone
// id with a zone that behaves like GMT, so such a name does not give nullptr.
std::unique_ptr<icu::GregorianCalendar> calendarIn(std::string_view timeZone) {
    icu::TimeZone* zone = timeZone.empty()
                              ? icu::TimeZone::detectHostTimeZone()
                              : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
                                    icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size()))));
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, status);  // adopts the zone
    if (U_FAILURE(status)) return nullptr;
    return calendar;
}

}  // namespace

DateComponents Calendar::components(Date date, std::string_view timeZone) {
    DateComponents result;
    auto calendar = calendarIn(timeZone);
    if (!calendar) return result;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date.timeIntervalSince1970() * kMillisecondsPerSecond, status);
    result.year = calendar->get(UCAL_YEAR, status);
    // ICU counts years within an era, and this makes them continuous: 1 BC becomes 0 and 44 BC
    // becomes -43. It matches the extended year that date() sets.
    if (calendar->get(UCAL_ERA, status) == icu::GregorianCalendar::BC) result.year = 1 - result.year;
    // ICU's months start at 0, so January is shifted to 1 here and back in date().
    result.month = calendar->get(UCAL_MONTH, status) + 1;
    result.day = calendar->get(UCAL_DATE, status);
    result.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    result.minute = calendar->get(UCAL_MINUTE, status);
    result.second = calendar->get(UCAL_SECOND, status);
    result.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    return result;
}

std::optional<Date> Calendar::date(const DateComponents& components, std::string_view timeZone) {
    auto calendar = calendarIn(timeZone);
    if (!calendar) return std::nullopt;
    // A lenient calendar would roll 30 February over into March instead of failing.
    calendar->setLenient(false);
    // A new calendar holds the current time; without clearing, its milliseconds would leak into
    // the result.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, components.year);
    calendar->set(UCAL_MONTH, components.month - 1);
    calendar->set(UCAL_DATE, components.day);
    calendar->set(UCAL_HOUR_OF_DAY, components.hour);
    calendar->set(UCAL_MINUTE, components.minute);
    calendar->set(UCAL_SECOND, components.second);
    UErrorCode status = U_ZERO_ERROR;
    // Setting a field only stores it. The ranges are checked here, so this is where month 13
    // fails.
    UDate time = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date(time / kMillisecondsPerSecond);
}

}  // namespace core
