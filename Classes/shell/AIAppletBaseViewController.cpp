/*
 * Decides from the navigation stack whether a screen gets the home or the back button, and sends
 * the matching press either to the applet's presenter or to the stack. viewDidLoad reads the bar
 * that bindInterface, the setter or adoptNavigationControllerBar supplied, so a root's bar has to
 * be in place before the view loads. closeApplet walks outward from the screen to find the
 * controller that must dismiss it.
 */
#include "shell/AIAppletBaseViewController.h"

#include "shell/UINavigationBarVisualProperties.h"
#include "ui/NavigationController.h"

void AIAppletBaseViewController::bindInterface(ui::InterfaceBindings& bindings) {
    AIBaseViewController::bindInterface(bindings);
    bindings.outlet("appletNavigationBar", appletNavigationBar_);
}

void AIAppletBaseViewController::adoptNavigationControllerBar() {
    if (auto navigation = navigationController())
        if (auto bar = std::dynamic_pointer_cast<AINavigationBar>(navigation->navigationBar())) setAppletNavigationBar(bar);
}

// In a stack of A then B this is true for A and false for B; an empty stack has no root.
bool AIAppletBaseViewController::isAppletRoot() const {
    auto navigation = navigationController();
    if (!navigation) return true;
    const auto& stack = navigation->viewControllers();
    return !stack.empty() && stack.front().get() == this;
}

// The search starts at the navigation controller when there is one, because the container is what
// gets presented, not the screen inside it. A parent wins over a presenting controller, and null
// means there is neither.
std::shared_ptr<ui::ViewController> AIAppletBaseViewController::presenterOf(const ui::ViewController& controller) {
    const ui::ViewController* from = &controller;
    std::shared_ptr<ui::NavigationController> navigation = controller.navigationController();
    if (navigation) from = navigation.get();
    if (auto parent = from->parentViewController()) return parent;
    return from->presentingViewController();
}

void AIAppletBaseViewController::closeApplet() {
    auto presenter = presenterOf(*this);
    // An applet opened from the settlement screen closes that screen too.
    if (presenter && presenter->className() == "AISettlementViewController") presenter = presenterOf(*presenter);
    // Either lookup can come back null, and then the request does nothing.
    if (presenter) presenter->dismissModalViewControllerAnimated(true);
}

void AIAppletBaseViewController::didPressCloseButton(ui::InterfaceObject&) { closeApplet(); }

void AIAppletBaseViewController::didPressBackButton(ui::InterfaceObject&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void AIAppletBaseViewController::viewDidLoad() {
    std::shared_ptr<ui::BarButtonItem> button;
    std::shared_ptr<ui::NavigationItem> item;
    if (isAppletRoot()) {
        button = homeBarButtonItem();
        if (appletNavigationBar_ && !appletNavigationBar_->items().empty()) item = appletNavigationBar_->items().front();
    } else {
        button = backBarButtonItem();
        item = navigationItem();
    }
    // A root with no bar of its own, or with a bar that holds no items, leaves this null and gets
    // neither button nor title.
    if (item) {
        item->setLeftBarButtonItem(button);
        if (!title().empty()) item->setTitleView(titleLabelWithText(title()));
    }
    AIBaseViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
    if (appletNavigationBar_ && !appletNavigationBar_->backgroundImage())
        UINavigationBarVisualProperties::setSystemDependentBackgroundImageNamed(*appletNavigationBar_, "navigationbar");
}
