/*
 * Gives every stored branch one fixed, localized subtitle, independent of its own data.
 */
#include "APBank.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

std::string APBank::subtitle() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MainMenuMapSolvraKey");
}
