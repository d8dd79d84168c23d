/*
 * Follows one touch in window coordinates and turns its movement into gesture states. Translation
 * is the distance from start_ and is converted to a view's coordinates only when asked for, so one
 * gesture can be read in several views.
 */
#include "ui/PanGestureRecognizer.h"

#include <cmath>

#include "ui/View.h"

namespace ui {

namespace {
// A window-coordinate vector in a view's coordinates.
gfx::Point vectorIn(const View* view, gfx::Point v) {
    // Converting the origin as well and subtracting it cancels the view's offset, which must not
    // affect a distance.
    if (!view) return v;
    gfx::Point a = view->convertPointFromWindow({0, 0});
    gfx::Point b = view->convertPointFromWindow(v);
    return {b.x - a.x, b.y - a.y};
}
gfx::Point vectorFrom(const View* view, gfx::Point v) {
    if (!view) return v;
    gfx::Point a = view->convertPointToWindow({0, 0});
    gfx::Point b = view->convertPointToWindow(v);
    return {b.x - a.x, b.y - a.y};
}
}  // namespace

gfx::Point PanGestureRecognizer::translationInView(const View* view) const {
    if (!touch_) return {};
    auto p = touch_->locationInWindow();
    return vectorIn(view, {p.x - start_.x, p.y - start_.y});
}

void PanGestureRecognizer::setTranslation(gfx::Point translation, const View* view) {
    if (!touch_) return;
    auto p = touch_->locationInWindow();
    auto t = vectorFrom(view, translation);
    // Moves the start so that the next reading gives the requested value: with the touch at x 50,
    // a translation of 20 puts the start at 30.
    start_ = {p.x - t.x, p.y - t.y};
}

gfx::Point PanGestureRecognizer::velocityInView(const View* view) const { return vectorIn(view, velocity_); }

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (!touch_) return;
    start_ = last_ = touch_->locationInWindow();
    lastTime_ = touch_->timestamp();
    velocity_ = {};
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (!touch_) return;
    auto p = touch_->locationInWindow();
    double dt = touch_->timestamp() - lastTime_;
    // Moves with no time between them keep the earlier velocity, which avoids dividing by zero.
    if (dt > 0) velocity_ = {(p.x - last_.x) / dt, (p.y - last_.y) / dt};
    last_ = p;
    lastTime_ = touch_->timestamp();
    if (isActive()) {
        setState(GestureState::Changed);
    } else if (state() == GestureState::Possible && std::hypot(p.x - start_.x, p.y - start_.y) >= kMinimumMovement) {
        // Restarting here leaves out the distance spent on recognition: a move from 0 to 12 begins
        // with translation 0, and a further move to 15 reports 3.
        start_ = p;
        setState(GestureState::Began);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (isActive()) setState(GestureState::Ended);
    else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

}  // namespace ui
