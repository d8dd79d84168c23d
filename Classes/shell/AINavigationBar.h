#pragma once

#include "ui/NavigationBar.h"

// A navigation bar whose background image is a plain property: the root navigation
// controller's bar and every applet screen's own bar.
class AINavigationBar : public ui::NavigationBar {
public:
    AINavigationBar() = default;
    explicit AINavigationBar(const gfx::Rect& frame) : ui::NavigationBar(frame) {}

    std::string className() const override { return "AINavigationBar"; }
};
