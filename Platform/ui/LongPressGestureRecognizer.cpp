/*
 * Turns one held touch into a gesture with a main run loop timer: touch down starts it, and if the
 * state is still Possible when it fires, the gesture begins. Moving too far or lifting early
 * cancels the timer and fails the gesture.
 */
#include "ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace ui {

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (!touch_) return;
    start_ = touch_->locationInWindow();
    stopTimer();
    // The timer holds only a weak reference, so a pending press doesn't keep the recognizer alive.
    std::weak_ptr<core::Object> weak = weak_from_this();
    timer_ = core::RunLoop::main().schedule(minimumPressDuration_, [weak] {
        auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
        if (self && self->state() == GestureState::Possible && self->touch_) self->setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (!touch_) return;
    if (isActive()) {
        setState(GestureState::Changed);
        return;
    }
    auto p = touch_->locationInWindow();
    // Straight-line distance from the start: with the default 10, a move of (6, 8) measures
    // exactly 10 and still passes.
    if (state() == GestureState::Possible && std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) {
        stopTimer();
        setState(GestureState::Failed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    stopTimer();
    if (isActive()) setState(GestureState::Ended);
    else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    stopTimer();
    GestureRecognizer::touchesCancelled(touches, event);
}

void LongPressGestureRecognizer::reset() {
    stopTimer();
    GestureRecognizer::reset();
}

void LongPressGestureRecognizer::stopTimer() {
    if (timer_) timer_->cancel();
    timer_.reset();
}

}  // namespace ui
