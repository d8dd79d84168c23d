/*
 * Runs the start-up step of each applet in one fixed sequence: some install launch hooks, the
 * others register their classes by name. It keeps no state of its own and reads no result from a
 * step, so a new applet is added by one more call in the right place.
 */
#include "SolvraApplets.h"

#include "articles/ArticleScreenClasses.h"
#include "assistance/AssistanceClasses.h"
#include "campaigns/CampaignMenuHooks.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "expenses/ExpensesLaunchHooks.h"
#include "insurance-and-pension/InsuranceClasses.h"
#include "persons/PersonsLaunchHooks.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "settings/SettingsClasses.h"
#include "sms-bank/SMSBankLaunchHooks.h"

void SolvraApplets::installAll() {
    // The SMS bank's launch repair runs before the currency store's.
    SMSBankLaunchHooks::install();
    CurrencyLaunchHooks::install();
    ExpensesLaunchHooks::install();
    PersonsLaunchHooks::install();
    AssistanceClasses::registerAll();
    QuickBalanceLaunchHooks::install();
    ArticleScreenClasses::registerAll();
    InsuranceClasses::registerAll();
    CampaignMenuHooks::install();
    SettingsClasses::registerAll();
}
