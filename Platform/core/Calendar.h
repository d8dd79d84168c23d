#pragma once

#include <optional>
#include <string_view>

#include "core/Date.h"

namespace core {

// A date's Gregorian calendar fields in a time zone. month 1...12, day 1...31,
// weekday 1 (Sunday) ... 7 (Saturday).
struct DateComponents {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // ignored when making a date

    bool operator==(const DateComponents&) const = default;
};

// Gregorian calendar arithmetic on Dates (ICU underneath). An empty zone is the
// device's.
class Calendar {
public:
    static DateComponents components(Date date, std::string_view timeZone = {});
    // nullopt for fields that name no real time (month 13, 30 February).
    static std::optional<Date> date(const DateComponents& components, std::string_view timeZone = {});
};

}  // namespace core
