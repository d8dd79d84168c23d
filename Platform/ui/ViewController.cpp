/*
 * Runs the life of a view controller: it builds its view on first use, walks it through appearance
 * states, links it to parents and children, and presents or dismisses other controllers full size
 * in a window. Presentation state sits on the topmost ancestor, so a request made on a child is
 * redirected there. Presenting and dismissing both start the appearance transitions of the two
 * controllers, move their views, and end in a `finish` closure that settles the flags before it
 * sends the closing callbacks. The presentation flags refuse overlapping requests until that
 * closure has run.
 */
#include "ui/ViewController.h"

#include "core/MainThread.h"

#include <algorithm>

#include "core/Log.h"
#include "ui/Animator.h"
#include "ui/InterfaceLoader.h"
#include "ui/InterfaceValues.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

ViewController::ViewController() = default;

ViewController::ViewController(std::string interfaceName, std::shared_ptr<core::Bundle> bundle)
    : interfaceName_(std::move(interfaceName)), bundle_(std::move(bundle)) {}

ViewController::~ViewController() = default;

std::shared_ptr<ViewController> ViewController::sharedController() const {
    return std::static_pointer_cast<ViewController>(sharedResponder());
}

// The outlet is bound to `view_` itself, not to `setView`, so a view connected this way still
// needs `finishLoadingView`, which `view()` calls once loading is over.
void ViewController::bindInterface(InterfaceBindings& bindings) { bindings.outlet("view", view_); }

// The view --------------------------------------------------------------------------------

std::shared_ptr<View> ViewController::view() {
    SOLVRA_ASSERT_MAIN_THREAD();
    // The view is built only when first asked for, so calling this merely to test for a view
    // creates one; code here that must not trigger loading reads `view_` instead. If `loadView`
    // leaves nothing behind, a plain view of the application frame takes its place, so
    // `viewDidLoad` can count on having one.
    if (!view_) {
        loadView();
        if (!view_) view_ = std::make_shared<View>(Screen::main().applicationFrame());
        finishLoadingView();
        viewDidLoad();
    }
    return view_;
}

// Called for each view the controller receives, but the memory warning observer is registered just
// once. The observer holds a weak pointer, so the registration does not keep the controller alive.
void ViewController::finishLoadingView() {
    view_->setViewController(sharedController());
    if (memoryWarning_) return;
    std::weak_ptr<core::Object> weak = weak_from_this();
    memoryWarning_ = core::NotificationCenter::defaultCenter().addObserver(
        Application::kDidReceiveMemoryWarningNotification, nullptr, [weak](const core::Notification&) {
            if (auto self = std::dynamic_pointer_cast<ViewController>(weak.lock())) self->didReceiveMemoryWarning();
        });
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view must lose its link to this controller, or its responder chain would still lead
    // here. Setting the same view again skips this step, and null simply drops the view, so the
    // next `view()` call loads a new one.
    if (view_ && view_ != view) view_->setViewController(nullptr);
    view_ = std::move(view);
    if (view_) finishLoadingView();
}

void ViewController::loadView() {
    // Without an explicit interface name, the class name is tried. A missing file is then normal
    // and passes silently; it is logged as an error only when a name was given.
    const std::string name = interfaceName_.empty() ? className() : interfaceName_;
    auto bundle = bundle_ ? bundle_ : core::Bundle::main();
    if (!InterfaceLoader::exists(name, bundle.get())) {
        if (!interfaceName_.empty()) core::Log::error(name + ".json: no such interface file for " + className());
        return;
    }
    auto result = InterfaceLoader::load(name, this, bundle.get());
    if (!result) {
        core::Log::error(result.error().localizedDescription());
        // A failed load may already have filled the outlet. Clearing it makes `view()` fall back
        // to a plain view instead of using a half-connected one.
        view_.reset();
        return;
    }
    if (!view_) core::Log::error(name + ".json: loaded for " + className() + " but its \"view\" outlet was not set");
}

void ViewController::didReceiveMemoryWarning() {
    // The view is given up only when it is outside any window and the controller is neither
    // appearing nor appeared. The next `view()` call rebuilds it and runs `viewDidLoad` again, so
    // that method must cope with being called more than once.
    if (!view_ || view_->window() || isAppearingOrAppeared()) return;
    view_->setViewController(nullptr);
    view_.reset();
    viewDidUnload();
}

// Appearance ------------------------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        if (isAppearingOrAppeared()) return;
        // Loads the view before the state changes, so that `viewDidLoad` comes before
        // `viewWillAppear`.
        view();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        // A transition may be reversed halfway: begin(true), begin(false), end gives
        // `viewWillAppear`, `viewWillDisappear`, `viewDidDisappear`, with no `viewDidAppear`.
        // Repeating the current direction does nothing and forwards nothing.
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    forwardAppearanceBegin(appearing, animated);
}

// Completes whichever direction was begun last, using the `animated` value stored then. With no
// transition open it returns early, so a surplus call sends no second callback.
void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    forwardAppearanceEnd();
}

// Title, navigation, status bar -----------------------------------------------------------

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem()->setTitle(title);
}

// Created on demand and seeded with the current title, so a title set earlier is not lost;
// `setTitle` keeps the two equal afterwards.
std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<NavigationItem>();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller gets the one enclosing it, never
    // itself. The nearest match wins.
    for (auto c = parentViewController(); c; c = c->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) return nav;
    return nullptr;
}

// The two preferences are read only when this is called, so a controller whose answers change has
// to call it again for the status bar to follow.
void ViewController::setNeedsStatusBarAppearanceUpdate() {
    auto& app = Application::shared();
    app.setStatusBarStyle(preferredStatusBarStyle());
    app.setStatusBarHidden(prefersStatusBarHidden());
}

// Children --------------------------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    auto self = sharedController();
    if (child->parentViewController() == self) return;
    // Leaving the old parent first keeps a controller in one `children_` list at most. Adding a
    // child to the parent it already has returns earlier and keeps its position.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(self);
    children_.push_back(child);
    child->parent_ = self;
}

void ViewController::removeFromParentViewController() {
    auto parent = parentViewController();
    if (!parent) return;
    // This strong reference keeps the controller alive through the rest of the method, even if the
    // parent's list held the last other one.
    auto self = sharedController();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

// Presentation ----------------------------------------------------------------------------

std::shared_ptr<ViewController> ViewController::presentationHost() const {
    auto host = sharedController();
    while (auto parent = host->parentViewController()) host = parent;
    return host;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    return presentationHost()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return presentationHost()->presenting_.lock();
}

void ViewController::presentModalViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    presentViewController(controller, animated);
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           Completion completion) {
    auto host = presentationHost();
    if (!controller) return;
    if (host->presented_ || host->presentationRunning_) {
        core::Log::warning("attempt to present " + controller->className() + " on " + host->className() +
                           ", which is already presenting");
        return;
    }
    // A controller with a parent is refused because its view belongs to that parent's hierarchy.
    // One that passes has no parent, so it is its own presentation host and `presenting_` can be
    // stored directly on it.
    if (controller->presentingViewController() || controller->parentViewController()) {
        core::Log::warning("attempt to present " + controller->className() + ", which is already shown elsewhere");
        return;
    }
    auto hostView = host->view();
    auto window = hostView->window();
    if (!window) {
        core::Log::warning("attempt to present " + controller->className() + " on " + host->className() +
                           ", whose view is not in a window");
        return;
    }
    // The links and the running flag are set before the view loads and the appearance callbacks
    // run, so a further presentation attempted from one of those is refused.
    host->presented_ = controller;
    controller->presenting_ = host;
    host->presentationRunning_ = true;

    auto presentedView = controller->view();
    gfx::Rect finalFrame = hostView->frame();
    // Both views become siblings in the window, so the host's frame can be used unconverted. The
    // alpha is reset as well, since a cross dissolve works by changing it.
    presentedView->setFrame(finalFrame);
    presentedView->setAlpha(1);
    host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);

    std::weak_ptr<ViewController> weakHost = host;
    // Holds the presented controller strongly until the animation ends, but the host only weakly.
    // The running flag is cleared before the callbacks and the completion, so these may start a
    // dismissal. The host's view leaves the window except under a partial curl, where it stays in
    // place.
    auto finish = [weakHost, controller, completion](bool) {
        if (auto presenter = weakHost.lock()) {
            presenter->presentationRunning_ = false;
            if (presenter->view_ && controller->modalTransitionStyle() != ModalTransitionStyle::PartialCurl)
                presenter->view_->removeFromSuperview();
            presenter->endAppearanceTransition();
        }
        controller->endAppearanceTransition();
        if (completion) completion();
    };

    // Without animation everything, including the completion, runs before this call returns.
    if (!animated) {
        window->insertSubviewAbove(presentedView, hostView);
        finish(true);
        return;
    }
    switch (controller->modalTransitionStyle()) {
        case ModalTransitionStyle::CoverVertical: {
            window->insertSubviewAbove(presentedView, hostView);
            // The view starts one window height below its final place. With a window 480 high and
            // a target y of 250, it is put at 730 and then animated to 250. The animation block
            // captures locals by reference, so it must run before this method returns; `finish`
            // holds copies and may run later.
            gfx::Point target = presentedView->center();
            presentedView->setCenter({target.x, target.y + window->bounds().height()});
            Animator::animate(kPresentationDuration, [&] { presentedView->setCenter(target); }, finish);
            break;
        }
        case ModalTransitionStyle::CrossDissolve:
            window->insertSubviewAbove(presentedView, hostView);
            presentedView->setAlpha(0);
            Animator::animate(kPresentationDuration, [&] { presentedView->setAlpha(1); }, finish);
            break;
        case ModalTransitionStyle::FlipHorizontal:
        case ModalTransitionStyle::PartialCurl: {
            bool flip = controller->modalTransitionStyle() == ModalTransitionStyle::FlipHorizontal;
            Animator::transition(window, flip ? 0.5 : kPresentationDuration,
                                 flip ? AnimationOptions::TransitionFlipFromRight : AnimationOptions::TransitionCurlUp,
                                 [&] { window->insertSubviewAbove(presentedView, hostView); }, finish);
            break;
        }
    }
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    performDismissal(animated, std::move(completion), false);
}

void ViewController::dismissModalViewControllerAnimated(bool animated) { performDismissal(animated, {}, true); }

// What the host presents is dismissed first; only a host presenting nothing asks its own
// presenter. If A presents B and B presents C, a call on B or on C removes C, and B stays.
// `modalForm` picks which of the two public methods the presenter receives, so an override of
// either is honoured.
void ViewController::performDismissal(bool animated, Completion completion, bool modalForm) {
    auto host = presentationHost();
    if (host->presented_) {
        host->dismissPresented(animated, std::move(completion));
        return;
    }
    // Presenting nothing: the presenter dismisses this controller (through its own, possibly
    // overridden, dismissal).
    if (auto presenter = host->presenting_.lock()) {
        if (modalForm) presenter->dismissModalViewControllerAnimated(animated);
        else presenter->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    core::Log::warning("dismissal asked of " + className() + ", which neither presents nor is presented");
}

// Must be called on the host itself, with `presented_` set. A refused dismissal drops its
// completion without calling it.
void ViewController::dismissPresented(bool animated, Completion completion) {
    auto presented = presented_;
    if (presented->beingDismissed_ || presentationRunning_) {
        core::Log::warning("dismissal of " + presented->className() + " while a presentation is running");
        return;
    }
    // Whatever the presented controller presents goes first, at once.
    if (presented->presented_) presented->dismissPresented(false, {});
    // Looked up only after the nested dismissal. A controller that presents normally has its view
    // out of the window, and dismissing what it presented puts that view back; read sooner, the
    // window could be null and the animation would be skipped.
    auto presentedView = presented->view();
    auto window = presentedView->window();
    auto hostView = view();
    // The host's view returns beneath the presented one, ready to be uncovered. After a partial
    // curl it never left, and the superview test avoids inserting it twice.
    if (window && !hostView->superview()) window->insertSubviewBelow(hostView, presentedView);

    presented->beingDismissed_ = true;
    presentationRunning_ = true;
    presented->beginAppearanceTransition(false, animated);
    beginAppearanceTransition(true, animated);

    std::weak_ptr<ViewController> weakHost = sharedController();
    // The closure keeps the presented controller alive, since clearing `presented_` may release
    // the last other reference. The links and flags are cleared before any callback, so
    // `viewDidAppear` or the completion can present again. Alpha returns to 1 because a cross
    // dissolve leaves it at 0.
    auto finish = [weakHost, presented, completion](bool) {
        if (presented->view_) {
            presented->view_->removeFromSuperview();
            presented->view_->setAlpha(1);
        }
        presented->beingDismissed_ = false;
        presented->presenting_.reset();
        auto host = weakHost.lock();
        if (host) {
            host->presented_.reset();
            host->presentationRunning_ = false;
        }
        presented->endAppearanceTransition();
        if (host) host->endAppearanceTransition();
        if (completion) completion();
    };

    // With no window there is nothing to animate in, so the state is settled at once even if
    // animation was asked for.
    if (!animated || !window) {
        finish(true);
        return;
    }
    switch (presented->modalTransitionStyle()) {
        case ModalTransitionStyle::CoverVertical: {
            // The reverse of the presentation: with a window 480 high, a centre at y 250 slides to
            // 730. The centre is not put back, as the next presentation sets the frame anew.
            gfx::Point c = presentedView->center();
            Animator::animate(kPresentationDuration,
                              [&] { presentedView->setCenter({c.x, c.y + window->bounds().height()}); }, finish);
            break;
        }
        case ModalTransitionStyle::CrossDissolve:
            Animator::animate(kPresentationDuration, [&] { presentedView->setAlpha(0); }, finish);
            break;
        case ModalTransitionStyle::FlipHorizontal:
        case ModalTransitionStyle::PartialCurl: {
            bool flip = presented->modalTransitionStyle() == ModalTransitionStyle::FlipHorizontal;
            // Hiding the presented view inside the block is the change that the transition shows,
            // uncovering the host's view below. It is unhidden before `finish` removes it,
            // otherwise it would be invisible when presented again.
            Animator::transition(window, flip ? 0.5 : kPresentationDuration,
                                 flip ? AnimationOptions::TransitionFlipFromLeft : AnimationOptions::TransitionCurlDown,
                                 [&] { presentedView->setHidden(true); }, [finish, presentedView](bool f) {
                                     presentedView->setHidden(false);
                                     finish(f);
                                 });
            break;
        }
    }
}

// Responder chain and interface files ----------------------------------------------------

std::shared_ptr<Responder> ViewController::nextResponder() const {
    // Uses `view_` directly, so walking the responder chain never loads a view. Events go to the
    // view's superview, then to the parent, and last to the presenter, which may be null.
    if (view_)
        if (auto super = view_->superview()) return super;
    if (auto parent = parentViewController()) return parent;
    return presenting_.lock();
}

core::Result<void> ViewController::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "title") return V::apply(V::string(value), name, [&](auto t) { setTitle(t); });
    if (name == "view") {
        SOLVRA_TRY_ASSIGN(auto v, V::object<View>(value, name));
        // Goes through `setView`, so the view is linked to this controller at once, unlike one
        // connected by the outlet.
        setView(v);
        return {};
    }
    if (name == "modalTransitionStyle") {
        static const std::map<std::string, ModalTransitionStyle> styles = {
            {"coverVertical", ModalTransitionStyle::CoverVertical},
            {"flipHorizontal", ModalTransitionStyle::FlipHorizontal},
            {"crossDissolve", ModalTransitionStyle::CrossDissolve},
            {"partialCurl", ModalTransitionStyle::PartialCurl}};
        const auto* text = value.asString();
        // A value that is not a string takes the same path as an unknown style name and gives a
        // failure, leaving the current style unchanged.
        auto it = text ? styles.find(*text) : styles.end();
        if (it == styles.end()) {
            return V::failure("property 'modalTransitionStyle' has an unknown value");
        }
        setModalTransitionStyle(it->second);
        return {};
    }
    return Responder::setProperty(name, value);
}

}  // namespace ui
