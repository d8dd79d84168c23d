/*
 * Decides from the distance between a touch's start and its current place whether it was a swipe.
 * The start is stored when the touch begins, and every move and the final lift run the same test
 * until the state leaves Possible.
 */
#include "ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (touch_) start_ = touch_->locationInWindow();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet&, const Event&) { evaluate(false); }

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) { evaluate(true); }

void SwipeGestureRecognizer::evaluate(bool lifted) {
    if (!touch_ || state() != GestureState::Possible) return;
    auto p = touch_->locationInWindow();
    double dx = p.x - start_.x, dy = p.y - start_.y;
    bool horizontal = std::abs(dx) >= std::abs(dy);
    double along = horizontal ? std::abs(dx) : std::abs(dy);
    double across = horizontal ? std::abs(dy) : std::abs(dx);
    std::uint32_t moved = horizontal ? (dx > 0 ? SwipeRight : SwipeLeft) : (dy > 0 ? SwipeDown : SwipeUp);
    // With dx 60 and dy 20 this is a swipe to the right, as 20 is at most 30. With dy 40 it stays
    // undecided until a later move or the lift.
    if (along >= kMinimumDistance && across <= along / 2) {
        setState((direction_ & moved) ? GestureState::Ended : GestureState::Failed);
        return;
    }
    if (lifted) setState(GestureState::Failed);
}

}  // namespace ui
