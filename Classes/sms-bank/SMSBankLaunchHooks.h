#pragma once

// Hands the shell the SMS bank's launch repair (rows recreated, the predefined accounts when
// there are none), registers its records, its store migration policy and its screens.
// Called once at start-up, before the currency store's hooks.
class SMSBankLaunchHooks {
public:
    static void install();
};
