#pragma once

// Makes the person screens known by class name and hands the shell what it uses of the
// persons folder, which sits above it: the Facebook sign-in return among the URLs other
// programs open. Called once at start-up.
class PersonsLaunchHooks {
public:
    static void install();
};
