#include "expenses/SettlementDateText.h"

#include "VuzoRed/NSStringExtension.h"

std::string SettlementDateText::text(const std::optional<core::Date>& date) {
    // "yyyy" is the calendar year; "YYYY" would be the year of the week, which differs in the
    // last days of December and the first of January.
    return NSStringExtension::stringFromDate(date, std::string(kPattern), std::nullopt).value_or(std::string());
}
