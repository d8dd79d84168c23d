/*
 * Builds a bank branch location from a stored record or a feed row, with a localized type name
 * that doubles as its subtitle.
 */
#include "Branch.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

Branch::Branch(const Record& record) : ServiceLocation(record, kPhoneText) {}

Branch::Branch(const LocationFeedRow& row) : ServiceLocation(row, kPhoneText) {}

std::shared_ptr<Branch> Branch::locationFromDictionary(const Record& record) {
    return std::make_shared<Branch>(record);
}

std::optional<std::string> Branch::subtitle() const { return typeName(); }

std::string Branch::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleBank");
}

std::optional<std::string> Branch::legacyOpenTime() const {
    // Falls back to "Unknown" when no summary is valid today, so the result always holds a value.
    return summaryValidToday(openingHoursArray_).value_or("Unknown");
}
