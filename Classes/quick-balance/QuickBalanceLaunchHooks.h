#pragma once

// Makes the sign-in screen known by class name and hands the menu its quick-balance start,
// state and sign-in. Called once at start-up.
class QuickBalanceLaunchHooks {
public:
    static void install();
};
