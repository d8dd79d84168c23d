#pragma once

#include <memory>

namespace ui {

class NavigationController;
class ViewController;

// Told when a navigation controller is about to show, and has shown, a controller.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewControllerAnimated(NavigationController&,
                                                                    const std::shared_ptr<ViewController>&, bool) {}
    virtual void navigationControllerDidShowViewControllerAnimated(NavigationController&,
                                                                   const std::shared_ptr<ViewController>&, bool) {}
};

}  // namespace ui
