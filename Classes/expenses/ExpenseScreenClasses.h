#pragma once

// Makes the settlement applet's screens and cells known by class name; safe to call more than once.
class ExpenseScreenClasses {
public:
    static void registerAll();
};
