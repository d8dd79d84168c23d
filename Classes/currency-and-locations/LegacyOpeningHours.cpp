/*
 * Reads one record into fields once, at construction, and answers from them afterwards. The date
 * test is left to OpeningHours, so the rules for yearly periods stay in one place.
 */
#include "LegacyOpeningHours.h"

#include <algorithm>
#include <limits>

#include "LocationRecordValue.h"
#include "OpeningHours.h"

namespace {

// A missing field gives 0, and the clamp keeps the cast from wrapping: -3 becomes 0 rather than a
// huge unsigned number.
unsigned periodField(const core::Value::Dictionary& record, const std::string& key) {
    auto found = record.find(key);
    if (found == record.end()) return 0;
    auto number = LocationRecordValue::integerValue(&found->second);
    return static_cast<unsigned>(std::clamp<std::int64_t>(number, 0, std::numeric_limits<unsigned>::max()));
}

}  // namespace

LegacyOpeningHours::LegacyOpeningHours(const core::Value::Dictionary& record)
    : key_(LocationRecordValue::text(record, "TIDKEY")),
      periodBeginMonth_(periodField(record, "PERIODBEGINMONTH")),
      periodBeginDay_(periodField(record, "PERIODBEGINDAY")),
      periodEndMonth_(periodField(record, "PERIODENDMONTH")),
      periodEndDay_(periodField(record, "PERIODENDDAY")),
      line1_(LocationRecordValue::text(record, "HTMLLINE1")),
      line2_(LocationRecordValue::text(record, "HTMLLINE2")),
      line3_(LocationRecordValue::text(record, "HTMLLINE3")) {}

std::shared_ptr<LegacyOpeningHours> LegacyOpeningHours::openingHoursFromDictionary(
    const core::Value::Dictionary& record) {
    return std::make_shared<LegacyOpeningHours>(record);
}

bool LegacyOpeningHours::isValidForDate(core::Date date) const {
    // Fields beyond any real month or day cannot overflow the period arithmetic.
    auto small = [](unsigned value) { return static_cast<int>(std::min(value, 1000u)); };
    // A month of 5000 is passed on as 1000, still no real month, while real values pass unchanged.
    return OpeningHours::isDateWithinPeriod(date, small(periodBeginMonth_), small(periodBeginDay_),
                                            small(periodEndMonth_), small(periodEndDay_));
}

std::string LegacyOpeningHours::summary() const {
    std::string text;
    for (const auto* line : {&line1_, &line2_, &line3_}) {
        // An absent line adds nothing, but one that is present and empty still adds its line
        // break: "9-15", absent, "" gives "9-15" and two breaks.
        if (*line) text += **line + "\n";
    }
    return text;
}
