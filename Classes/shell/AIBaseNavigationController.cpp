/*
 * Gives a base screen a path computed from the screen now on top, then lets the library's own push
 * or presentation run. The order matters: after a push the new screen would itself be the top, and
 * its path would start from itself.
 */
#include "shell/AIBaseNavigationController.h"

#include "shell/UINavigationBarVisualProperties.h"

void AIBaseNavigationController::setNavigationPathForViewController(AIBaseViewController& controller) const {
    auto source = std::dynamic_pointer_cast<AIBaseViewController>(topViewController());
    controller.setNavigationPath(AIBaseViewController::navigationPathFromSource(source.get()));
}

std::vector<std::shared_ptr<AIBaseViewController>> AIBaseNavigationController::targetScreens(
    const std::shared_ptr<ui::ViewController>& controller) {
    // For a wrapped stack the path goes to its top screen, not to the container. When that top is
    // missing or is no base screen the list is empty, so nothing is set and the push or
    // presentation still goes ahead.
    if (auto navigation = std::dynamic_pointer_cast<AIBaseNavigationController>(controller)) {
        if (auto top = std::dynamic_pointer_cast<AIBaseViewController>(navigation->topViewController())) return {top};
        return {};
    }
    if (auto screen = std::dynamic_pointer_cast<AIBaseViewController>(controller)) return {screen};
    return {};
}

void AIBaseNavigationController::pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated) {
    for (const auto& target : targetScreens(controller)) setNavigationPathForViewController(*target);
    ui::NavigationController::pushViewController(controller, animated);
}

void AIBaseNavigationController::presentModalViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                            bool animated) {
    for (const auto& target : targetScreens(controller)) setNavigationPathForViewController(*target);
    ui::ViewController::presentModalViewController(controller, animated);
}

void AIBaseNavigationController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    if (auto bar = navigationBar()) {
        bar->setTranslucent(false);
        UINavigationBarVisualProperties::setSystemDependentBackgroundImageNamed(*bar, "navigationbar");
    }
}
