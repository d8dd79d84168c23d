#pragma once

// Registers the roadside-assistance screens, views and cells by class name, for the menu and
// the interface files. Registering again does no harm.
class AssistanceClasses {
public:
    static void registerAll();
};
