#pragma once

#include "ui/Button.h"

// The two looks of the settlement applet's titled bar buttons on "btn_blank.png": the orange
// Save and the grey Abort, both with a shadow one point below that reverses when pressed.
class SettlementBarButtonStyle {
public:
    static void styleAsSave(ui::Button& button);
    static void styleAsAbort(ui::Button& button);
};
