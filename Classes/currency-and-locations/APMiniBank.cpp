/*
 * Builds the two display texts of a stored cash machine, from its stored name and a localized
 * string.
 */
#include "APMiniBank.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Substrings.h"

std::string APMiniBank::title() const { return core::replaceAll(name().value_or(""), "Minibank ", ""); }

std::string APMiniBank::subtitle() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MainMenuMapATMKey");
}
