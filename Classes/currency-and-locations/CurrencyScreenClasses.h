#pragma once

// Makes the converter applet's screens, views and cells known by class name to interface files
// and the applet registry. Safe to call more than once.
class CurrencyScreenClasses {
public:
    static void registerAll();
};
