#pragma once

#include <memory>
#include <vector>

#include "ui/NavigationController.h"

// A navigation controller whose root screen can be replaced: the stack starts with a blank screen
// that it keeps hidden, so the screen above it can be swapped without animation at any time.
class RMNavigationController : public ui::NavigationController {
public:
    // The stack is [blank, root]; the root's back button is hidden.
    static std::shared_ptr<RMNavigationController> initWithRootViewController(
        const std::shared_ptr<ui::ViewController>& root);

    std::string className() const override { return "RMNavigationController"; }

    // Replaces every screen above the blank one by this one, without animation.
    void setRootViewController(const std::shared_ptr<ui::ViewController>& root);
    // The stack without the blank screen.
    std::vector<std::shared_ptr<ui::ViewController>> viewControllers() const;
    // Pops to the first screen above the blank one; the screens popped.
    std::vector<std::shared_ptr<ui::ViewController>> popToRootViewControllerAnimated(bool animated);

    const std::shared_ptr<ui::ViewController>& fakeRootViewController() const { return fakeRootViewController_; }
    void setFakeRootViewController(std::shared_ptr<ui::ViewController> controller) {
        fakeRootViewController_ = std::move(controller);
    }

private:
    RMNavigationController();

    std::shared_ptr<ui::ViewController> fakeRootViewController_;
};
