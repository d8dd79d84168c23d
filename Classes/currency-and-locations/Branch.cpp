#include "Branch.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "LocationFeedRow.h"
#include "LocationRecordValue.h"

Branch::Branch(const Record& record)
    : ServiceLocation(record), phoneNumber_(LocationRecordValue::text(record, "TELEFON")) {}

Branch::Branch(const LocationFeedRow& row)
    : ServiceLocation(row), phoneNumber_(row.textIfPresent(LocationFeedRow::kPhone)) {}

std::shared_ptr<Branch> Branch::locationFromDictionary(const Record& record) {
    return std::make_shared<Branch>(record);
}

std::optional<std::string> Branch::subtitle() const { return typeName(); }

std::string Branch::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleBank");
}

std::optional<std::string> Branch::legacyOpenTime() const {
    return summaryValidToday(openingHoursArray_).value_or("Unknown");
}
