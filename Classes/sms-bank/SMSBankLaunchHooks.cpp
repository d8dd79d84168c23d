/*
 * Registers record classes and screens directly, and passes the store repair to the shell as a
 * callback.
 */
#include "sms-bank/SMSBankLaunchHooks.h"

#include "shell/SolvraAppDelegate.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankScreenClasses.h"

void SMSBankLaunchHooks::install() {
    BizSMSBank::registerEntityClasses();
    SMSBankScreenClasses::registerAll();
    SolvraAppDelegate::addLaunchStoreRepair([] { BizSMSBank::repairAtLaunch(); });
}
