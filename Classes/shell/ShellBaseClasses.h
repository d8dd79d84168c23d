#pragma once

// Registers the base screens, controls, cells and views of the shell by class name, for
// interface files and launchers. Registering again does no harm.
class ShellBaseClasses {
public:
    static void registerAll();
};
