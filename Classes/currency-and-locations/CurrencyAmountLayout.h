#pragma once

// Gives the base screens' amount layout the shared currency formatter. The shell sits below the
// currency store, so the store installs its formatter there at start-up.
class CurrencyAmountLayout {
public:
    static void install();
};
