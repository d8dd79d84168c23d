/*
 * Supplies the texts of an in-store outlet; the subtitle is simply the type name, looked up on
 * each call so that it follows the localization system's current text.
 */
#include "InStoreBankingOutlet.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

std::shared_ptr<InStoreBankingOutlet> InStoreBankingOutlet::locationFromDictionary(const Record& record) {
    return std::make_shared<InStoreBankingOutlet>(record);
}

std::optional<std::string> InStoreBankingOutlet::subtitle() const { return typeName(); }

std::string InStoreBankingOutlet::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleInStore");
}
