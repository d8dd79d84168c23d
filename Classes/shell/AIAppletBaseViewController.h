#pragma once

#include <memory>

#include "shell/AIAppletBaseViewControllerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "shell/AINavigationBar.h"

// The base of each applet's root screen and of the screens in an applet's own stack: puts the
// home button (on a root) or the back button, and the title, on the screen's own bar, and
// closes the applet.
class AIAppletBaseViewController : public AIBaseViewController {
public:
    AIAppletBaseViewController() = default;
    explicit AIAppletBaseViewController(std::string interfaceName) : AIBaseViewController(std::move(interfaceName)) {}

    std::string className() const override { return "AIAppletBaseViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // The screen's own bar, from the interface file or set before the view loads.
    const std::shared_ptr<AINavigationBar>& appletNavigationBar() const { return appletNavigationBar_; }
    void setAppletNavigationBar(std::shared_ptr<AINavigationBar> bar) { appletNavigationBar_ = std::move(bar); }
    // Makes the navigation controller's bar the screen's own bar, when it is an AINavigationBar.
    void adoptNavigationControllerBar();
    // Set by whoever starts the applet; the base classes never call it.
    std::shared_ptr<AIAppletBaseViewControllerDelegate> appletDelegate() const { return appletDelegate_.lock(); }
    void setAppletDelegate(const std::shared_ptr<AIAppletBaseViewControllerDelegate>& delegate) { appletDelegate_ = delegate; }

    // A root has no navigation controller or is the first screen of its stack.
    bool isAppletRoot() const;
    // Dismisses from the screen that presented the applet (past a settlement screen in between).
    virtual void closeApplet();

    void didPressCloseButton(ui::InterfaceObject& sender) override;
    void didPressBackButton(ui::InterfaceObject& sender) override;
    void viewDidLoad() override;

private:
    static std::shared_ptr<ui::ViewController> presenterOf(const ui::ViewController& controller);

    std::shared_ptr<AINavigationBar> appletNavigationBar_;
    std::weak_ptr<AIAppletBaseViewControllerDelegate> appletDelegate_;
};
