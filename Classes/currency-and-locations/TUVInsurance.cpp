/*
 * Looks the type name up by key and uses it as the subtitle too.
 */
#include "TUVInsurance.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

std::optional<std::string> TUVInsurance::subtitle() const { return typeName(); }

std::string TUVInsurance::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleInsurance");
}
