/*
 * Asks the base for phone and fax text when built from a record but phone text alone from a feed
 * row, and shows the localized type name as the subtitle.
 */
#include "SolvraProperty.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

SolvraProperty::SolvraProperty(const Record& record) : ServiceLocation(record, kPhoneText | kFaxText) {}

SolvraProperty::SolvraProperty(const LocationFeedRow& row) : ServiceLocation(row, kPhoneText) {}

std::shared_ptr<SolvraProperty> SolvraProperty::locationFromDictionary(const Record& record) {
    return std::make_shared<SolvraProperty>(record);
}

std::optional<std::string> SolvraProperty::subtitle() const { return typeName(); }

std::string SolvraProperty::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleProperty");
}
