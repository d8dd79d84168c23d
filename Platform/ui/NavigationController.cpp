/*
 * Keeps a stack of view controllers and shows the top one's view between a navigation bar and a
 * toolbar. Pushing, popping and replacing first finish a running slide, then change stack_, bring
 * children and bar items in line through syncBarItems, and hand the old and new top to show. There
 * a single closing step, run at once or after the slide, removes the old view, ends the appearance
 * transitions and releases the controllers that left. Until the view is loaded only the stack, the
 * children and the bar items change, and loadView later puts the current top in place.
 */
#include "ui/NavigationController.h"

#include <algorithm>

#include "core/Log.h"
#include "ui/Animator.h"
#include "ui/InterfaceValues.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/View.h"

namespace ui {

NavigationController::NavigationController()
    : bar_(std::make_shared<NavigationBar>()), toolbar_(std::make_shared<Toolbar>()) {}

NavigationController::NavigationController(const std::shared_ptr<ViewController>& root) : NavigationController() {
    if (root) stack_.push_back(root);
    // Parenting needs this object's shared_ptr, which exists only after construction:
    // adopted on first use instead.
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (auto presented = presentedViewController()) return presented;
    return top;
}

// The stack ------------------------------------------------------------------------------

void NavigationController::adopt(const std::shared_ptr<ViewController>& controller) {
    auto self = std::static_pointer_cast<NavigationController>(sharedController());
    // Lets syncBarItems walk the full stack after each change without telling a child again that
    // it has moved to this parent.
    if (controller->parentViewController() == self) return;
    addChildViewController(controller);
    controller->didMoveToParentViewController(self);
}

void NavigationController::release(const std::shared_ptr<ViewController>& controller) {
    // A controller that is back on the stack by the time its release comes keeps its view and its
    // parent.
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    if (controller->isViewLoaded() && controller->view()->superview()) controller->view()->removeFromSuperview();
    controller->removeFromParentViewController();
}

void NavigationController::syncBarItems() {
    for (const auto& c : stack_) adopt(c);
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(items);
    // The controller owns the bar and the bar owns this action, so a strong reference here would
    // keep both alive forever. Setting the action on each sync also covers a bar just swapped in
    // by setNavigationBar.
    std::weak_ptr<core::Object> weak = weak_from_this();
    bar_->setBackAction([weak] {
        if (auto self = std::dynamic_pointer_cast<NavigationController>(weak.lock())) self->popViewControllerAnimated(true);
    });
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                              bool animated) {
    // The previous slide's closing step has to run before the stack changes, as it releases
    // controllers by checking them against stack_.
    finishPendingTransition();
    auto oldTop = topViewController();
    auto old = stack_;
    stack_.clear();
    // Nulls and repeats are dropped, the first place winning: A, null, B, A becomes A, B.
    for (const auto& c : controllers)
        if (c && std::find(stack_.begin(), stack_.end(), c) == stack_.end()) stack_.push_back(c);
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto& c : old) {
        if (std::find(stack_.begin(), stack_.end(), c) != stack_.end()) continue;
        // Controllers that leave hear of it now, but are detached only in release, after the
        // transition, so that an outgoing view can stay on screen while it slides.
        c->willMoveToParentViewController(nullptr);
        removed.push_back(c);
    }
    syncBarItems();
    auto newTop = topViewController();
    // With the same top there is nothing to slide, so the removed controllers are released
    // straight away.
    if (newTop == oldTop) {
        for (const auto& c : removed) release(c);
        return;
    }
    // A new top that was already in the old stack arrives as a pop. Going from A, B, C to A, B
    // slides B in from the left, while going to A, B, C, D pushes D.
    bool wasThere = std::find(old.begin(), old.end(), newTop) != old.end();
    show(oldTop, newTop, animated, wasThere ? Direction::Pop : Direction::Push, removed);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (!controller) return;
    finishPendingTransition();
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
        core::Log::warning("pushing " + controller->className() + ", which is already on the stack");
        return;
    }
    auto from = topViewController();
    stack_.push_back(controller);
    syncBarItems();
    show(from, controller, animated, Direction::Push, {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    finishPendingTransition();
    // The root stays: with one controller or none, nothing is popped and null is returned.
    if (stack_.size() <= 1) return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    popped->willMoveToParentViewController(nullptr);
    syncBarItems();
    show(popped, topViewController(), animated, Direction::Pop, {popped});
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    finishPendingTransition();
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    if (it == stack_.end()) return {};
    // Starting at it + 1 leaves the target out: popping to B in A, B, C, D takes C and D, in stack
    // order. A target that is absent or already on top gives an empty list and leaves the stack as
    // it is.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    if (popped.empty()) return {};
    auto from = topViewController();
    stack_.erase(it + 1, stack_.end());
    for (const auto& c : popped) c->willMoveToParentViewController(nullptr);
    syncBarItems();
    show(from, controller, animated, Direction::Pop, popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

// Showing --------------------------------------------------------------------------------

void NavigationController::finishPendingTransition() {
    if (!pendingFinish_) return;
    auto finish = std::move(pendingFinish_);
    // Emptied before the call, so that navigation started from within the closing step can't run
    // it a second time. Raising the generation makes the interrupted animation's own completion do
    // nothing when it arrives.
    pendingFinish_ = nullptr;
    ++generation_;
    finish();
}

void NavigationController::show(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                                bool animated, Direction direction, std::vector<std::shared_ptr<ViewController>> released) {
    // Without a container there is nothing to show yet; loadView inserts whichever controller is
    // on top by then.
    if (!isViewLoaded()) {
        for (const auto& c : released) release(c);
        return;
    }
    auto self = std::static_pointer_cast<NavigationController>(sharedController());
    bool onScreen = isAppeared();
    bool animate = animated && onScreen && from && to && direction != Direction::None;
    if (auto d = delegate()) d->navigationControllerWillShowViewControllerAnimated(*this, to, animated);

    auto container = view();
    gfx::Rect content = contentFrame();
    if (to) {
        auto toView = to->view();
        toView->setFrame(content);
        toView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        container->insertSubviewBelow(toView, bar_);
    }
    if (onScreen) {
        // Each transition begun here is ended in the closing step below, which captures onScreen
        // so that the ends match the begins even if the stack's own appearance changes during the
        // slide.
        if (from) from->beginAppearanceTransition(false, animate);
        if (to) to->beginAppearanceTransition(true, animate);
    } else if (isAppearingOrAppeared() && from != to) {
        // A change while the stack itself comes on screen (a top screen pushing from its
        // viewWillAppear): the old top leaves at once, and the new one ends its appearance
        // when the stack's ends.
        if (from) {
            from->beginAppearanceTransition(false, false);
            from->endAppearanceTransition();
        }
        if (to) to->beginAppearanceTransition(true, false);
    }
    std::weak_ptr<NavigationController> weak = self;
    // Holds both controllers strongly, so they outlive the slide even when the caller drops a
    // popped one, but the navigation controller only weakly.
    auto done = [weak, from, to, released, onScreen, animate, content] {
        auto nav = weak.lock();
        if (!nav) return;
        if (from && from != to && from->isViewLoaded()) {
            from->view()->removeFromSuperview();
            // The slide left this view one width off to the side, so its frame is put back for the
            // next time it is shown.
            from->view()->setFrame(content);
        }
        // Measured again rather than taken from the captured frame, because a bar may have been
        // shown or hidden during the slide.
        if (to && to->isViewLoaded()) to->view()->setFrame(nav->contentFrame());
        if (onScreen) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        for (const auto& c : released) nav->release(c);
        if (auto d = nav->delegate()) d->navigationControllerDidShowViewControllerAnimated(*nav, to, animate);
    };
    if (!animate) {
        done();
        return;
    }
    double w = content.width();
    auto toView = to->view();
    auto fromView = from->view();
    gfx::Point target = toView->center();
    // A push enters from the right and a pop from the left, and the old view leaves the opposite
    // way. With a width of 320 and a centre of 160, a pushed view starts at 480 while the old one
    // moves to -160.
    double sign = direction == Direction::Push ? 1 : -1;
    toView->setCenter({target.x + sign * w, target.y});
    pendingFinish_ = done;
    // The completion runs the closing step only while this number is current, so a slide that was
    // cut short can't finish the one that replaced it.
    int generation = ++generation_;
    Animator::animate(kSlideDuration, [&] {
        toView->setCenter(target);
        fromView->setCenter({fromView->center().x - sign * w, fromView->center().y});
    }, [weak, generation](bool) {
        auto nav = weak.lock();
        if (!nav || nav->generation_ != generation || !nav->pendingFinish_) return;
        auto finish = std::move(nav->pendingFinish_);
        nav->pendingFinish_ = nullptr;
        finish();
    });
}

void NavigationController::forwardAppearanceBegin(bool appearing, bool animated) {
    if (auto top = topViewController()) top->beginAppearanceTransition(appearing, animated);
}

void NavigationController::forwardAppearanceEnd() {
    if (auto top = topViewController()) top->endAppearanceTransition();
}

// Bars and layout ------------------------------------------------------------------------

gfx::Rect NavigationController::contentFrame() const {
    auto* self = const_cast<NavigationController*>(this);
    gfx::Rect b = self->isViewLoaded() ? self->view()->bounds() : Screen::main().applicationFrame();
    double top = barHidden_ ? 0 : NavigationBar::kHeight;
    double bottom = toolbarHidden_ ? 0 : Toolbar::kHeight;
    // A container shorter than its visible bars gives a height of 0, not a negative one.
    return {0, top, b.width(), std::max(0.0, b.height() - top - bottom)};
}

void NavigationController::loadView() {
    auto container = std::make_shared<View>(Screen::main().applicationFrame());
    container->setBackgroundColor(gfx::Color::white());
    container->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // Has to come before layoutBars, which returns at once while no view is loaded, and before
    // contentFrame, which would measure the screen instead of the container.
    setView(container);
    container->addSubview(bar_);
    container->addSubview(toolbar_);
    syncBarItems();
    layoutBars();
    if (auto top = topViewController()) {
        auto topView = top->view();
        topView->setFrame(contentFrame());
        topView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        container->insertSubviewBelow(topView, bar_);
    }
}

void NavigationController::layoutBars() {
    if (!isViewLoaded()) return;
    gfx::Rect b = view()->bounds();
    bar_->setFrame(gfx::Rect(0, barHidden_ ? -NavigationBar::kHeight : 0, b.width(), NavigationBar::kHeight));
    bar_->setHidden(barHidden_);
    toolbar_->setFrame(gfx::Rect(0, b.height() - Toolbar::kHeight, b.width(), Toolbar::kHeight));
    toolbar_->setHidden(toolbarHidden_);
}

void NavigationController::viewDidLayoutSubviews() {
    // Layout during a slide would put the incoming view at its final frame too early; the closing
    // step sets that frame itself.
    if (pendingFinish_) return;
    layoutBars();
    if (auto top = topViewController(); top && top->isViewLoaded()) top->view()->setFrame(contentFrame());
}

void NavigationController::setNavigationBar(std::shared_ptr<NavigationBar> bar) {
    if (!bar || bar == bar_) return;
    auto old = bar_;
    bar_ = std::move(bar);
    // The new bar takes the old one's place among the subviews, so content inserted below bar_
    // keeps its order. If the old bar has no superview yet, loadView adds the new one.
    if (old->superview()) {
        old->superview()->insertSubviewAbove(bar_, old);
        old->removeFromSuperview();
    }
    // Stops a back tap on the replaced bar from popping this stack.
    old->setBackAction(nullptr);
    syncBarItems();
    layoutBars();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    if (!isViewLoaded()) return;
    if (!animated) {
        layoutBars();
        if (auto top = topViewController()) top->view()->setFrame(contentFrame());
        return;
    }
    gfx::Rect b = view()->bounds();
    // The bar must be visible for the slide in both directions, so hiding it waits for the
    // completion.
    bar_->setHidden(false);
    gfx::Rect shown(0, 0, b.width(), NavigationBar::kHeight);
    gfx::Rect gone(0, -NavigationBar::kHeight, b.width(), NavigationBar::kHeight);
    bar_->setFrame(hidden ? shown : gone);
    auto top = topViewController();
    std::weak_ptr<core::Object> weak = weak_from_this();
    Animator::animate(kSlideDuration, [&] {
        bar_->setFrame(hidden ? gone : shown);
        // barHidden_ already has its new value, so contentFrame gives the final frame and the
        // content grows or shrinks along with the bar.
        if (top) top->view()->setFrame(contentFrame());
    }, [weak](bool) {
        // Reads the flag as it is now, not as it was at the start: a hide followed by a show
        // before the slide ends leaves the bar visible.
        if (auto self = std::dynamic_pointer_cast<NavigationController>(weak.lock())) self->bar_->setHidden(self->barHidden_);
    });
}

void NavigationController::setToolbarHidden(bool hidden, bool) {
    if (hidden == toolbarHidden_) return;
    toolbarHidden_ = hidden;
    if (!isViewLoaded()) return;
    // Moves the toolbar and then resizes the content in one step; the animation flag is ignored.
    layoutBars();
    if (auto top = topViewController()) top->view()->setFrame(contentFrame());
}

core::Result<void> NavigationController::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    // The names handled here go through setters that also work before the view is loaded, leaving
    // state for loadView to apply; other names pass to ViewController.
    if (name == "navigationBar") {
        SOLVRA_TRY_ASSIGN(auto bar, V::object<NavigationBar>(value, name));
        setNavigationBar(bar);
        return {};
    }
    if (name == "viewControllers") {
        SOLVRA_TRY_ASSIGN(auto list, V::objects<ViewController>(value, name));
        setViewControllers(list);
        return {};
    }
    if (name == "navigationBarHidden")
        return V::apply(V::boolean(value), name, [&](auto b) { setNavigationBarHidden(b); });
    if (name == "toolbarHidden") return V::apply(V::boolean(value), name, [&](auto b) { setToolbarHidden(b); });
    return ViewController::setProperty(name, value);
}

}  // namespace ui
