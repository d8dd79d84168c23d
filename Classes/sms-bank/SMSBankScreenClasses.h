#pragma once

// Registers the SMS bank's screens, cards, rows and views by class name.
class SMSBankScreenClasses {
public:
    static void registerAll();
};
