#pragma once

// Installs every applet's classes and launch steps, as the app does at start-up; the journeys
// that drive the whole app install them the same way.
class SolvraApplets {
public:
    static void installAll();
};
