#pragma once

#include "articles/ArticleScreenClasses.h"
#include "assistance/AssistanceClasses.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "expenses/ExpensesLaunchHooks.h"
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

}  // namespace journey
