#pragma once

// Makes the sign-in and settings screens known by class name and hands the menu its
// quick-balance start, state, sign-in and activation offer. Called once at start-up.
class QuickBalanceLaunchHooks {
public:
    static void install();
};
