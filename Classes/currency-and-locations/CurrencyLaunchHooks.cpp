#include "currency-and-locations/CurrencyLaunchHooks.h"

#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"

void CurrencyLaunchHooks::install() {
    SolvraAppDelegate::addLaunchStoreRepair([] { BizCurrency::upgradeCoreData(); });
    AIMenuViewController::setCurrencyUpdateStarter([] {
        auto updater = BizCurrencyUpdater::sharedInstance();
        if (updater->shouldUpdateCurrency()) updater->startUpdatingCurrencies();
    });
}
