/*
 * Tracks one touch from its starting point and either fails the tap for straying or ends it on
 * lift.
 */
#include "ui/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (touch_) start_ = touch_->locationInWindow();
}

void TapGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (!touch_ || state() != GestureState::Possible) return;
    auto p = touch_->locationInWindow();
    // Straight-line distance: 6 across and 8 down gives exactly 10, which still passes.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (!touch_ || state() != GestureState::Possible) return;
    auto p = touch_->locationInWindow();
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) {
        setState(GestureState::Failed);
        return;
    }
    // With two taps required, the first lift leaves the state Possible.
    if (touch_->tapCount() >= tapsRequired_) setState(GestureState::Ended);
}

}  // namespace ui
