#pragma once

#include <memory>
#include <vector>

#include "shell/AIBaseViewController.h"
#include "ui/NavigationController.h"

// The navigation controller of every stack of base screens: hands the navigation path on to
// the screens it pushes or presents, gives its bar the opaque look with the program's image,
// and asks for the light status bar.
class AIBaseNavigationController : public ui::NavigationController {
public:
    AIBaseNavigationController() = default;
    explicit AIBaseNavigationController(const std::shared_ptr<ui::ViewController>& root) : ui::NavigationController(root) {}

    std::string className() const override { return "AIBaseNavigationController"; }

    // The path from the top screen of this stack; "/(null)" when that is no base screen.
    void setNavigationPathForViewController(AIBaseViewController& controller) const;
    void pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);
    void presentModalViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);

    // The screens whose path a push or presentation of `controller` sets.
    static std::vector<std::shared_ptr<AIBaseViewController>> targetScreens(const std::shared_ptr<ui::ViewController>& controller);

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    void viewDidLoad() override;
};
