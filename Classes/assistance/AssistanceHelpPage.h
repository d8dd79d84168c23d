#pragma once

#include <memory>

#include "shell/AIBaseViewController.h"

// The roadside-assistance help text, presented modally from a screen of the applet, and the
// help button of those screens' bars.
class AssistanceHelpPage {
public:
    static constexpr const char* kTextKey = "AssistanceHelpKey";
    static void presentFrom(AIBaseViewController& screen);
    // A button on "btn_help.png" that runs `action`.
    static std::shared_ptr<ui::Button> helpButton(AIBaseViewController::Action action);
    static std::shared_ptr<ui::BarButtonItem> barButtonItem(AIBaseViewController::Action action);
};
