#pragma once

#include <string>

#include "quick-balance/AIBalanceInAppMenuViewController.h"

// The quick-balance settings started as an applet from the menu's card: a close button in
// place of the back button, and switching quick balance off closes the applet.
class AIBalanceInAppMenuAppletViewController : public AIBalanceInAppMenuViewController {
public:
    static constexpr const char* kInterfaceName = "AIBalanceInAppMenuAppletViewController";

    AIBalanceInAppMenuAppletViewController();

    std::string className() const override { return "AIBalanceInAppMenuAppletViewController"; }
    void viewDidLoad() override;

protected:
    void confirmDeactivation(ui::InterfaceObject& sender) override;
    void cancelDeactivation() override {}
};
