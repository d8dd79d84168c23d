#pragma once

#include "articles/ArticleScreenClasses.h"
#include "assistance/AssistanceClasses.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "expenses/ExpensesLaunchHooks.h"
#include "host/Driver.h"
#include "insurance-and-pension/InsuranceClasses.h"
#include "persons/PersonsLaunchHooks.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "settings/SettingsClasses.h"
#include "sms-bank/SMSBankLaunchHooks.h"

namespace journey {

// Every applet's classes and launch steps, installed as the app's main installs them.
inline void installEveryApplet() {
    SMSBankLaunchHooks::install();
    CurrencyLaunchHooks::install();
    ExpensesLaunchHooks::install();
    PersonsLaunchHooks::install();
    AssistanceClasses::registerAll();
    QuickBalanceLaunchHooks::install();
    ArticleScreenClasses::registerAll();
    InsuranceClasses::registerAll();
    SettingsClasses::registerAll();
}

// Closes the quick-balance activation offer when it lies over the menu, as a person would;
// false when it was not there.
inline bool closeActivationOffer(host::Driver& driver) {
    auto close = driver.findByIdentifier("biaPopup.close");
    if (!close || !close->window()) return false;
    const bool tapped = driver.tap(close);
    driver.finishAnimations();
    return tapped;
}

}  // namespace journey
