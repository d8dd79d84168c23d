/*
 * Builds the line from a localized format, filled first with the exchange type's short name and
 * then with the date, so translations of the format have to suit that order. The texts and the
 * date are fetched anew on each call.
 */
#include "currency-and-locations/CurrencyStatusText.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/NSStringExtension.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"

std::string CurrencyStatusText::text() {
    auto localization = RMLocalizationSystem::sharedLocalSystem();
    const std::string format = localization->localizedStringForKey("CurrencyListLastUpdatedKey", "LastUpdatedText");
    const std::string type = localization->localizedStringForKey(BizCurrency::localizedShortStringKeyForSelectedCurrencyExchangeType(), "");
    // With no date text the line is still built, with an empty date.
    const auto date = NSStringExtension::stringFromDate(BizCurrencyUpdater::sharedInstance()->getLastUpdated(), "dd.MM.yyyy",
                                                        std::nullopt);
    return core::format(format, type, date.value_or(""));
}
