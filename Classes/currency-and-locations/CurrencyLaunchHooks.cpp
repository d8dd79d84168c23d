/*
 * Connects the currency code to the shell at start-up. Screen classes are registered at once,
 * while the other steps only hand over callbacks, which do their work when the shell calls them.
 */
#include "currency-and-locations/CurrencyLaunchHooks.h"

#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyScreenClasses.h"
#include "currency-and-locations/LocatorClasses.h"
#include "shell/AIBaseViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"

void CurrencyLaunchHooks::install() {
    LocatorClasses::registerAll();
    CurrencyScreenClasses::registerAll();
    SolvraAppDelegate::addLaunchStoreRepair([] { BizCurrency::upgradeCoreData(); });
    SolvraAppDelegate::setRateListDateSaver(
        [](const core::Date& date) { BizCurrencyUpdater::sharedInstance()->saveLastUpdated(date); });
    // The updater is asked at the time of the call, so a download starts only if rates are due
    // then.
    AIMenuViewController::setCurrencyUpdateStarter([] {
        auto updater = BizCurrencyUpdater::sharedInstance();
        if (updater->shouldUpdateCurrency()) updater->startUpdatingCurrencies();
    });
    // No amount shows as an empty text.
    AIBaseViewController::setAmountFormatter([](const std::optional<core::Decimal>& amount) {
        return amount ? BizCurrency::stringFromNumber(*amount) : std::string();
    });
}
