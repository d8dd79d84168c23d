#pragma once

// Registers the travel-insurance screens, views and cells by class name, for the menu, the
// topic tables and the interface files. Registering again does no harm.
class InsuranceClasses {
public:
    static void registerAll();
};
