#pragma once

// Registers the information screen, the more-apps screen and its row by class name, for the
// menu and the interface files. Registering again does no harm.
class SettingsClasses {
public:
    static void registerAll();
};
