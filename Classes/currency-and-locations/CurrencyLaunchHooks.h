#pragma once

// Hands the shell what it uses of the currency store, which sits above it: the repair of the
// local currency at launch, the menu's check for due exchange rates, the dating of the rate list
// that forces a download, and the shared amount formatter of the base screens; and registers the
// locator's screens and the converter applet's. Called once at start-up.
class CurrencyLaunchHooks {
public:
    static void install();
};
