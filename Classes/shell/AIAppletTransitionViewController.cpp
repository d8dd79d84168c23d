/*
 * Takes a modal applet through the phases Idle, Opening, Presented and Closing. The applet's view
 * is animated as a bare subview of the key window, while the real modal presentation and dismissal
 * run unanimated: the first after the opening animation, the second before the closing one.
 * mdViewController_ holds the applet throughout and doubles as the busy flag. The animation
 * callbacks move the phase on and post the notifications.
 */
#include "shell/AIAppletTransitionViewController.h"

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

// The window lays its content out below the status bar (in the application frame), as a system
// before 7.0 does, so the applets move below the bar too; with the later system's full-height
// offsets they would pass under the bar and then jump down by its height when presented.
constexpr bool kSystemSevenLook = false;

}  // namespace

AIAppletTransitionViewController::AIAppletTransitionViewController() = default;

AIAppletTransitionViewController::AIAppletTransitionViewController(const std::shared_ptr<ui::ViewController>& root)
    : AIBaseNavigationController(root) {}

void AIAppletTransitionViewController::viewDidLoad() {
    AIBaseNavigationController::viewDidLoad();
    // Loading the view replaces the plain default with a zoom that has no origin, so a type or
    // point set earlier is overwritten.
    transitionType_ = kTransitionZoom;
    zoomOrigin_ = {-1, -1};
}

std::pair<int, int> AIAppletTransitionViewController::animOffsets(bool statusBarVisible, double statusBarHeight,
                                                                  bool systemSevenOrLater) {
    // The first offset is the top of the opened view; the second is what the zoom takes off its
    // height. A visible 40-point bar gives {40, 20} under both system looks, so this test comes
    // first. A 20-point bar gives {20, 20} with the earlier look and {0, 0} with the later one.
    if (statusBarVisible && statusBarHeight == 40) return {40, 20};
    if (!statusBarVisible || systemSevenOrLater) return {0, 0};
    int height = static_cast<int>(statusBarHeight);
    return {height, height};
}

std::pair<int, int> AIAppletTransitionViewController::animOffsets() const {
    auto& app = ui::Application::shared();
    return animOffsets(!app.isStatusBarHidden(), app.statusBarFrame().height(),
                       kSystemSevenLook);
}

void AIAppletTransitionViewController::presentModalViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                                   bool animated) {
    core::Log::write("Enter AIAppletTransitionViewController:presentModalViewController");
    if (!controller) return;
    if (transitionType_ == kTransitionPlain) {
        AIBaseNavigationController::presentModalViewController(controller, animated);
        return;
    }
    if (mdViewController_) return;  // one applet at a time
    open(controller);
}

void AIAppletTransitionViewController::open(const std::shared_ptr<ui::ViewController>& applet) {
    mdViewController_ = applet;
    phase_ = Phase::Opening;
    closingType_ = transitionType_;
    auto v = applet->view();
    gfx::Rect frame = v->frame();
    double w = frame.width(), h = frame.height();
    const auto offsets = animOffsets();
    const auto first = offsets.first, second = offsets.second;
    if (transitionType_ == kTransitionSlide) {
        // The slide starts just below the bottom edge. With h = 480 and first = 20 the view begins
        // at y 480 with height 460, and at y 20 its lower edge rests on 480.
        v->setFrame({0, h, w, h - first});
    } else {
        if (!ui::Application::shared().isStatusBarHidden()) v->setFrame({0, double(first), w, view()->frame().height() - second});
        if (hasZoomOrigin()) {
            // The resting centre is saved after the frame is set and before the view moves to the
            // tile, since the animation has to bring it back there.
            originalCenterPoint_ = v->center();
            v->setCenter(zoomOrigin_);
        }
        v->setTransform(gfx::AffineTransform::scaling(0.1, 0.1));
        v->setAlpha(0);
    }
    if (auto window = ui::Application::shared().keyWindow()) window->addSubview(v);

    int type = transitionType_;
    bool zoomBack = hasZoomOrigin();
    gfx::Point center = originalCenterPoint_;
    // The controller is captured weakly, so a running animation does not keep it alive and a late
    // completion finds null. The other values are copies, so changing the type or origin midway
    // does not disturb the motion.
    std::weak_ptr<ui::ViewController> weakSelf = sharedController();
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::CurveEaseInOut,
        [v, type, zoomBack, center, first, w] {
            if (type == kTransitionSlide) {
                v->setFrame({0, double(first), w, v->frame().height()});
                return;
            }
            if (zoomBack) v->setCenter(center);
            v->setTransform(gfx::AffineTransform::identity());
            v->setAlpha(1);
        },
        [weakSelf](bool) {
            if (auto self = std::dynamic_pointer_cast<AIAppletTransitionViewController>(weakSelf.lock()))
                self->didFinishOpenAnimation();
        });
}

void AIAppletTransitionViewController::didFinishOpenAnimation() {
    if (phase_ != Phase::Opening || !mdViewController_) return;
    auto v = mdViewController_->view();
    // The view leaves the window first, so that the modal presentation can put it in its own
    // place.
    v->removeFromSuperview();
    AIBaseNavigationController::presentModalViewController(mdViewController_, false);
    // The phase changes before the post, so an observer that asks for dismissal at once is not
    // dropped.
    phase_ = Phase::Presented;
    core::NotificationCenter::defaultCenter().post(kFinishedOpenAnimationNotification);
}

void AIAppletTransitionViewController::dismissModalViewControllerAnimated(bool animated) {
    // With an applet held, even the plain type goes on to close(); a direct dismissal would leave
    // mdViewController_ set and block later transitions. With a zoom or slide type and no applet,
    // the phase is Idle and the call does nothing.
    if (transitionType_ == kTransitionPlain && !mdViewController_) {
        ui::NavigationController::dismissModalViewControllerAnimated(animated);
        return;
    }
    // Only a presented applet closes; while it opens or closes the request is dropped.
    if (phase_ != Phase::Presented) return;
    close();
}

void AIAppletTransitionViewController::close() {
    phase_ = Phase::Closing;
    // The type in force as the closing starts, read before the dismissal lets the menu appear
    // again (which sets the zoom); a plain type cannot close an applet opened with a transition.
    int type = transitionType_ == kTransitionPlain ? closingType_ : transitionType_;
    auto v = mdViewController_->view();
    ui::NavigationController::dismissModalViewControllerAnimated(false);
    // The dismissal has ended the modal display, so the view goes back on the window to stay
    // visible while it shrinks or slides away.
    if (auto window = ui::Application::shared().keyWindow()) window->addSubview(v);
    gfx::Rect frame = v->frame();
    double w = frame.width(), h = frame.height();
    int first = animOffsets().first;
    bool zoom = hasZoomOrigin();
    gfx::Point origin = zoomOrigin_;
    std::weak_ptr<ui::ViewController> weakSelf = sharedController();
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::CurveEaseInOut,
        [v, type, zoom, origin, first, w, h] {
            if (type == kTransitionSlide) {
                // A view 460 high with first = 20 ends at y 480, the line from which the slide
                // opening started.
                v->setFrame({0, h + first, w, h});
                return;
            }
            if (zoom) v->setCenter(origin);
            v->setTransform(gfx::AffineTransform::scaling(0.1, 0.1));
            v->setAlpha(0);
        },
        [weakSelf](bool) {
            if (auto self = std::dynamic_pointer_cast<AIAppletTransitionViewController>(weakSelf.lock()))
                self->didFinishCloseAnimation();
        });
}

void AIAppletTransitionViewController::didFinishCloseAnimation() {
    if (phase_ != Phase::Closing || !mdViewController_) return;
    mdViewController_->view()->removeFromSuperview();
    // The applet is released and the phase is Idle before the post, so an observer can present the
    // next applet straight away.
    mdViewController_.reset();
    phase_ = Phase::Idle;
    core::NotificationCenter::defaultCenter().post(kDidCompleteNotification);
}
