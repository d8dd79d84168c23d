#include "VuzoRed/NSDateRM.h"

#include "core/Calendar.h"

// Compares year, month and day together, so the time of day plays no part.
bool NSDateRM::isSameDay(core::Date date, core::Date other) {
    auto a = core::Calendar::components(date);
    auto b = core::Calendar::components(other);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}
