/*
 * Gives a post-office outlet its localized subtitle.
 */
#include "APPost.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

std::string APPost::subtitle() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MainMenuMapPostKey");
}
