#pragma once

// Hands the shell what it runs of the currency store: the repair of the local currency at
// launch, and the menu's check for due exchange rates.
class CurrencyLaunchHooks {
public:
    static void install();
};
