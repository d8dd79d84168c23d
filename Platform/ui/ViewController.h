#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Bundle.h"
#include "core/NotificationCenter.h"
#include "ui/Application.h"
#include "ui/InterfaceBindings.h"
#include "ui/Responder.h"

namespace ui {

class NavigationController;
class NavigationItem;
class View;

enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 3 };

// A screen: owns a view loaded on first use, is told when it appears and disappears, and can
// present another controller modally. Its view comes from the interface file named after its
// class (className()) or the name given, else loadView() makes a plain view; viewDidLoad follows.
// Containers such as the navigation controller pass appearance on to the child they show;
// children added with addChildViewController get their appearance calls from their parent by hand.
class ViewController : public Responder, public InterfaceOwner {
public:
    using Completion = std::function<void()>;
    static constexpr double kPresentationDuration = 0.3;

    ViewController();
    // An empty name means the file named after the class.
    explicit ViewController(std::string interfaceName, std::shared_ptr<core::Bundle> bundle = nullptr);
    ~ViewController() override;

    std::string className() const override { return "ViewController"; }
    std::string ownerName() const override { return className(); }
    void bindInterface(InterfaceBindings& bindings) override;

    // The view, loaded first when it is not yet.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);
    const std::string& interfaceName() const { return interfaceName_; }

    // Life cycle hooks.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // Unloads the view when it is not in a window; subclasses call the base.
    virtual void didReceiveMemoryWarning();
    virtual void viewDidUnload() {}

    // Appearance transitions as the layer (or a parent, by hand) drives them: each begin is
    // matched by one end, and a repeated begin of the same direction is ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }
    bool isAppearingOrAppeared() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }

    // Title and navigation item.
    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    std::shared_ptr<NavigationItem> navigationItem();
    std::shared_ptr<NavigationController> navigationController() const;

    // Orientation: portrait only unless overridden.
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
        return orientation == InterfaceOrientation::Portrait;
    }
    InterfaceOrientation interfaceOrientation() const { return InterfaceOrientation::Portrait; }

    // Status bar preferences, applied by setNeedsStatusBarAppearanceUpdate.
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    void setNeedsStatusBarAppearanceUpdate();

    // Children.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>&) {}
    virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>&) {}

    // Modal presentation. The outermost container of this controller presents; a container that
    // already presents refuses another. The presented controller is reported as presented until
    // its dismissal has finished; the completion runs after the appearance calls.
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               Completion completion = {});
    void presentModalViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Dismisses what this controller presents; a controller presenting nothing asks its presenter.
    virtual void dismissViewControllerAnimated(bool animated, Completion completion = {});
    virtual void dismissModalViewControllerAnimated(bool animated);
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> modalViewController() const { return presentedViewController(); }
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingDismissed() const { return beingDismissed_; }

    // A controller's next responder is its view's superview.
    std::shared_ptr<Responder> nextResponder() const override;

    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

protected:
    std::shared_ptr<ViewController> sharedController() const;
    // Containers pass their own appearance on to the child they show.
    virtual void forwardAppearanceBegin(bool, bool) {}
    virtual void forwardAppearanceEnd() {}
    // The outermost container: the one that presents for this controller.
    std::shared_ptr<ViewController> presentationHost() const;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    void finishLoadingView();
    void performDismissal(bool animated, Completion completion, bool modalForm);
    void dismissPresented(bool animated, Completion completion);

    std::string interfaceName_;
    std::shared_ptr<core::Bundle> bundle_;
    std::shared_ptr<View> view_;
    core::ObserverToken memoryWarning_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool beingDismissed_ = false;
    bool presentationRunning_ = false;
};

}  // namespace ui
