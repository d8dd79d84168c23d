/*
 * Arranges a list pane and a details pane to suit the orientation, once when the view loads and
 * again before each rotation. Both paths end in layOut(), which needs only one flag, so loading
 * and rotating give the same result. The panes arrive through the outlets or the setters, and
 * either may be absent.
 */
#include "RMSplitViewController.h"

#include "helpers/RMFrameworkLog.h"
#include "ui/Animator.h"

namespace {
// Any value other than the two landscape ones counts as portrait.
bool isLandscape(ui::InterfaceOrientation orientation) {
    return orientation == ui::InterfaceOrientation::LandscapeLeft ||
           orientation == ui::InterfaceOrientation::LandscapeRight;
}
}  // namespace

void RMSplitViewController::bindInterface(ui::InterfaceBindings& bindings) {
    RMUIViewController::bindInterface(bindings);
    bindings.outlet("mainView", mainView_);
    bindings.outlet("detailsView", detailsView_);
}

// In landscape the details start at x = 321 and end at 321 + 703 = 1024, leaving the left strip to
// the list. The list's own frame is never set here, only its visibility.
void RMSplitViewController::layOut(bool landscape) {
    if (detailsView_) detailsView_->setFrame(landscape ? kLandscapeDetailsFrame : kPortraitDetailsFrame);
    if (mainView_) mainView_->setHidden(!landscape);
}

void RMSplitViewController::viewDidLoad() {
    rmFrameworkLog("-[RMSplitViewController viewDidLoad]", __LINE__, "RMSplitViewController view did load");
    layOut(isLandscape(interfaceOrientation()));
    RMUIViewController::viewDidLoad();
}

void RMSplitViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    ui::Animator::beginAnimations("animateView");
    ui::Animator::setAnimationDuration(duration);
    // Works from the orientation passed in, since the turn is still to come.
    const bool landscape = isLandscape(orientation);
    layOut(landscape);
    ui::Animator::commitAnimations();
    rmFrameworkLog("-[RMSplitViewController willRotateToInterfaceOrientation:duration:]", __LINE__,
                   landscape ? "Landscape" : "Portrait");
}

void RMSplitViewController::didReceiveMemoryWarning() {
    rmFrameworkLog("-[RMSplitViewController didReceiveMemoryWarning]", __LINE__,
                   "RMSplitViewController did receive memory warning");
    RMUIViewController::didReceiveMemoryWarning();
}
