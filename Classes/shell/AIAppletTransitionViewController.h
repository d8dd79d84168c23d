#pragma once

#include <memory>
#include <utility>

#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "shell/AIBaseNavigationController.h"

// The window's root navigation controller: presents one applet at a time over the menu, with
// a zoom out of the tapped tile (type 1) or a slide up from the bottom edge (type 2), and
// announces the end of each opening and closing.
class AIAppletTransitionViewController : public AIBaseNavigationController {
public:
    static constexpr const char* kFinishedOpenAnimationNotification = "AppletFinishedOpenAnimation";
    static constexpr const char* kDidCompleteNotification = "AppletDidComplete";
    static constexpr double kAnimationDuration = 0.45;
    static constexpr int kTransitionPlain = 0;
    static constexpr int kTransitionZoom = 1;
    static constexpr int kTransitionSlide = 2;

    AIAppletTransitionViewController();
    explicit AIAppletTransitionViewController(const std::shared_ptr<ui::ViewController>& root);

    std::string className() const override { return "AIAppletTransitionViewController"; }

    void presentModalViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);
    void dismissModalViewControllerAnimated(bool animated) override;
    void viewDidLoad() override;

    int transitionType() const { return transitionType_; }
    void setTransitionType(int type) { transitionType_ = type; }
    // (-1, -1) means none: the applet grows from its own centre.
    gfx::Point presentModalViewFromPoint() const { return zoomOrigin_; }
    void setPresentModalViewFromPoint(gfx::Point point) { zoomOrigin_ = point; }
    const std::shared_ptr<ui::ViewController>& mdViewController() const { return mdViewController_; }
    // Opening, shown or closing an applet with a transition.
    bool isBusy() const { return mdViewController_ != nullptr; }

    // The status-bar offsets (first, second) for the bar's state.
    static std::pair<int, int> animOffsets(bool statusBarVisible, double statusBarHeight, bool systemSevenOrLater);
    std::pair<int, int> animOffsets() const;

    void didFinishOpenAnimation();
    void didFinishCloseAnimation();

private:
    enum class Phase { Idle, Opening, Presented, Closing };

    bool hasZoomOrigin() const { return zoomOrigin_.x != -1 && zoomOrigin_.y != -1; }
    void open(const std::shared_ptr<ui::ViewController>& applet);
    void close();

    int transitionType_ = kTransitionPlain;
    gfx::Point zoomOrigin_{-1, -1};
    gfx::Point originalCenterPoint_;
    std::shared_ptr<ui::ViewController> mdViewController_;
    int closingType_ = kTransitionPlain;
    Phase phase_ = Phase::Idle;
};
