#include "SolvraProperty.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "LocationFeedRow.h"
#include "LocationRecordValue.h"

SolvraProperty::SolvraProperty(const Record& record)
    : ServiceLocation(record),
      phoneNumber_(LocationRecordValue::text(record, "TELEFON")),
      faxNumber_(LocationRecordValue::text(record, "TELEFAX")) {}

SolvraProperty::SolvraProperty(const LocationFeedRow& row)
    : ServiceLocation(row), phoneNumber_(row.textIfPresent(LocationFeedRow::kPhone)) {}

std::shared_ptr<SolvraProperty> SolvraProperty::locationFromDictionary(const Record& record) {
    return std::make_shared<SolvraProperty>(record);
}

std::optional<std::string> SolvraProperty::subtitle() const { return typeName(); }

std::string SolvraProperty::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleProperty");
}
