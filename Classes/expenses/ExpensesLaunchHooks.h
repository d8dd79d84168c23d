#pragma once

// Hands the persons folder the settlement code it calls but sits below: removing a person
// from a settlement; and makes the receipt and settlement screens known by class name. Called
// once at start-up.
class ExpensesLaunchHooks {
public:
    static void install();
};
