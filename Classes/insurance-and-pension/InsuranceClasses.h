#pragma once

// Registers the travel-insurance and pension screens, views and cells by class name, for the
// menu, the topic tables, the interface files and whoever opens the pension applet.
// Registering again does no harm.
class InsuranceClasses {
public:
    static void registerAll();
};
