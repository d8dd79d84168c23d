#pragma once

// Makes the classes of the expense records (and of the persons they name) known to the
// store before any of them is fetched; safe to call more than once.
class ExpenseEntityClasses {
public:
    static void registerAll();
};
