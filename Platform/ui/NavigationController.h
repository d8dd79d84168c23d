#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/NavigationBar.h"
#include "ui/NavigationControllerDelegate.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"

namespace ui {

// A stack of controllers under a navigation bar: the top one's view fills the content area.
// Pushing slides the new view in from the right, popping slides it out; the controllers get
// their appearance calls (will-disappear, will-appear, then after the slide did-disappear and
// did-appear) while the navigation controller itself is on screen. Starting a change while
// another is sliding finishes the earlier one at once.
class NavigationController : public ViewController {
public:
    static constexpr double kSlideDuration = 0.3;

    NavigationController();
    explicit NavigationController(const std::shared_ptr<ViewController>& root);

    std::string className() const override { return "NavigationController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top controller, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped controller; nullptr at the root.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The popped controllers, bottom first; empty when the controller is not in the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                      bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    // Replaces the bar (a subclass that draws its own background, say), keeping the items.
    void setNavigationBar(std::shared_ptr<NavigationBar> bar);
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    const std::shared_ptr<Toolbar>& toolbar() const { return toolbar_; }
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NavigationControllerDelegate>& delegate) { delegate_ = delegate; }

    // The area the top controller's view fills, in the navigation controller's view.
    gfx::Rect contentFrame() const;

    void loadView() override;
    void viewDidLayoutSubviews() override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

protected:
    void forwardAppearanceBegin(bool appearing, bool animated) override;
    void forwardAppearanceEnd() override;

private:
    enum class Direction { Push, Pop, None };

    void adopt(const std::shared_ptr<ViewController>& controller);
    void release(const std::shared_ptr<ViewController>& controller);
    void show(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool animated,
              Direction direction, std::vector<std::shared_ptr<ViewController>> released);
    void finishPendingTransition();
    void layoutBars();
    void syncBarItems();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<Toolbar> toolbar_;
    bool barHidden_ = false;
    bool toolbarHidden_ = true;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::function<void()> pendingFinish_;
    int generation_ = 0;
};

}  // namespace ui
