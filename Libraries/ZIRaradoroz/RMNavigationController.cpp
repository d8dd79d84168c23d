/*
 * Keeps a blank screen at the bottom of the navigation stack so that the visible root can be
 * swapped. Both ways of setting a root hide its back button, which would otherwise lead to the
 * blank screen, and then push it. The list and pop methods treat the second stack entry as the
 * root.
 */
#include "RMNavigationController.h"

#include "ui/NavigationItem.h"

// The base is built first, with the blank screen as its only entry, so front() is that screen.
RMNavigationController::RMNavigationController()
    : ui::NavigationController(std::make_shared<ui::ViewController>()),
      fakeRootViewController_(ui::NavigationController::viewControllers().front()) {}

std::shared_ptr<RMNavigationController> RMNavigationController::initWithRootViewController(
    const std::shared_ptr<ui::ViewController>& root) {
    std::shared_ptr<RMNavigationController> controller(new RMNavigationController());
    root->navigationItem()->setHidesBackButton(true);
    controller->pushViewController(root, false);
    return controller;
}

void RMNavigationController::setRootViewController(const std::shared_ptr<ui::ViewController>& root) {
    root->navigationItem()->setHidesBackButton(true);
    // [blank, A, B] becomes [blank] here and [blank, root] after the push.
    popToViewController(fakeRootViewController_, false);
    pushViewController(root, false);
}

std::vector<std::shared_ptr<ui::ViewController>> RMNavigationController::viewControllers() const {
    const auto& stack = ui::NavigationController::viewControllers();
    return {stack.begin() + (stack.empty() ? 0 : 1), stack.end()};
}

std::vector<std::shared_ptr<ui::ViewController>> RMNavigationController::popToRootViewControllerAnimated(
    bool animated) {
    const auto& stack = ui::NavigationController::viewControllers();
    if (stack.size() < 2) return {};
    // Index 1 is the root: [blank, root, A, B] pops A and B.
    return popToViewController(stack[1], animated);
}
