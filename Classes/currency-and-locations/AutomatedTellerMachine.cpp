/*
 * Builds cash machines from stored records or feed rows and supplies their texts for display.
 * ServiceLocation does the reading; the flags passed to it say which extra texts this kind of
 * place carries.
 */
#include "AutomatedTellerMachine.h"

#include "core/Substrings.h"
#include "LocalizationSystem/RMLocalizationSystem.h"

AutomatedTellerMachine::AutomatedTellerMachine(const Record& record)
    : ServiceLocation(record, kCurrencyText | kLegacyHoursText) {}

AutomatedTellerMachine::AutomatedTellerMachine(const LocationFeedRow& row) : ServiceLocation(row, kCurrencyText) {}

std::shared_ptr<AutomatedTellerMachine> AutomatedTellerMachine::locationFromDictionary(const Record& record) {
    return std::make_shared<AutomatedTellerMachine>(record);
}

std::optional<std::string> AutomatedTellerMachine::title() const {
    // A machine without a name has no title at all, rather than an empty one.
    if (!name()) return std::nullopt;
    return core::replaceAll(*name(), "Minibank ", "");
}

std::optional<std::string> AutomatedTellerMachine::subtitle() const { return typeName(); }

std::string AutomatedTellerMachine::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleATM");
}

std::optional<std::string> AutomatedTellerMachine::legacyOpenTime() const {
    // The table goes first because it can tell which entry holds today; without a match the group
    // key is copied out of its view into a string of its own.
    if (auto today = summaryValidToday(openingHoursArray_)) return today;
    return copied(legacyAMTOpeningHours());
}
