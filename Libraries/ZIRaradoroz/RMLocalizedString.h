#pragma once

#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"

// The text for a key in the chosen language, with an empty default.
inline std::string rmLocalizedString(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}
