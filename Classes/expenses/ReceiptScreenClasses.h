#pragma once

// Makes the receipts applet's screens, views and cells known by class name to interface files
// and the applet registry. Safe to call more than once.
class ReceiptScreenClasses {
public:
    static void registerAll();
};
