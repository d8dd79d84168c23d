#pragma once

// Registers the branch locator's screens and views by class name, for the menu and the
// interface files. Registering again does no harm.
class LocatorClasses {
public:
    static void registerAll();
};
