/*
 * Operates the user interface from code, with touches, typing and time all simulated. Views are
 * found by searching the key window, touches are sent to that window, and time moves only when
 * advance() moves the manual clock. Each action ends in runUntilIdle(), which works off the main
 * run loop and then lays the window out, so the next call sees a settled screen. Actions that find
 * no usable view or first responder return false.
 */
#include "host/Driver.h"

#include "core/RunLoop.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"

namespace host {

namespace {

// Seconds of simulated time between touch down and touch up in a tap.
constexpr double kTouchStep = 0.05;

bool visibleInTree(const ui::View& view) {
    for (auto v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() <= 0) return false;
    return true;
}

// Depth first, with a view tested before its subviews, so the outermost match on a branch wins. A
// hidden or fully transparent view rules out everything below it.
std::shared_ptr<ui::View> search(const std::shared_ptr<ui::View>& view, const std::function<bool(const ui::View&)>& matches) {
    if (view->isHidden() || view->alpha() <= 0) return nullptr;
    if (matches(*view)) return view;
    for (const auto& sub : view->subviews())
        if (auto found = search(sub, matches)) return found;
    return nullptr;
}

}  // namespace

Driver::Driver() : Driver(core::ManualClock::install()) {}

Driver::Driver(std::shared_ptr<core::ManualClock> clock) : clock_(std::move(clock)) {}

std::shared_ptr<ui::Window> Driver::window() const { return ui::Application::shared().keyWindow(); }

std::shared_ptr<ui::View> Driver::find(const std::function<bool(const ui::View&)>& matches) const {
    auto w = window();
    if (!w) return nullptr;
    // Layout can change frames and subviews, so it is brought up to date before the search.
    w->layoutIfNeeded();
    for (const auto& sub : w->subviews())
        if (auto found = search(sub, matches)) return found;
    return nullptr;
}

std::shared_ptr<ui::View> Driver::findByIdentifier(const std::string& identifier) const {
    return find([&](const ui::View& v) { return v.accessibilityIdentifier() == identifier; });
}

std::shared_ptr<ui::View> Driver::findByLabel(const std::string& label) const {
    return find([&](const ui::View& v) { return v.accessibilityLabel() == label; });
}

std::shared_ptr<ui::View> Driver::findByText(const std::string& text) const {
    return find([&](const ui::View& v) { return v.displayedText() == text; });
}

// True when a touch at the view's centre would land in it: the hit test must return something
// within the view, so a view covered at its centre fails. center is set before the hit test and
// means something only when the result is true.
bool Driver::isTouchable(const ui::View& view, gfx::Point& center) const {
    auto w = window();
    if (!w || view.window() != w || !visibleInTree(view)) return false;
    w->layoutIfNeeded();
    gfx::Rect b = view.bounds();
    center = view.convertPointToWindow(b.center());
    auto hit = w->hitTest(w->convertPointFromWindow(center), nullptr);
    return hit && hit->isDescendantOf(view);
}

bool Driver::tap(const std::shared_ptr<ui::View>& view) {
    gfx::Point center;
    if (!view || !isTouchable(*view, center)) return false;
    return tapAt(center);
}

// Sends the touch to whatever lies at the point, without the visibility and hit checks of tap().
bool Driver::tapAt(gfx::Point point) {
    auto w = window();
    if (!w) return false;
    w->sendTouch(ui::TouchPhase::Began, point);
    advance(kTouchStep);
    w->sendTouch(ui::TouchPhase::Ended, point);
    runUntilIdle();
    return true;
}

bool Driver::longPress(const std::shared_ptr<ui::View>& view, double seconds) {
    gfx::Point center;
    if (!view || !isTouchable(*view, center)) return false;
    auto w = window();
    w->sendTouch(ui::TouchPhase::Began, center);
    // The clock moves while the finger is still down, so timers due within the hold fire before
    // the touch ends.
    advance(seconds);
    w->sendTouch(ui::TouchPhase::Ended, center);
    runUntilIdle();
    return true;
}

bool Driver::swipe(const std::shared_ptr<ui::View>& view, ui::SwipeDirection direction, double distance) {
    gfx::Point center;
    if (!view || !isTouchable(*view, center)) return false;
    gfx::Point to = center;
    switch (direction) {
        case ui::SwipeRight: to.x += distance; break;
        case ui::SwipeLeft: to.x -= distance; break;
        case ui::SwipeUp: to.y -= distance; break;
        case ui::SwipeDown: to.y += distance; break;
    }
    // Centres the movement on the view while keeping its length: with the centre at 100 and a
    // distance of 80 to the right, the touch goes from 60 to 140.
    gfx::Point from = {center.x - (to.x - center.x) / 2, center.y - (to.y - center.y) / 2};
    to = {center.x + (to.x - center.x) / 2, center.y + (to.y - center.y) / 2};
    drag(from, to, 6, 0.016);
    return true;
}

void Driver::drag(gfx::Point from, gfx::Point to, int steps, double stepSeconds) {
    auto w = window();
    w->sendTouch(ui::TouchPhase::Began, from);
    // Time passes before each move, so the moves are spread over the drag. With 4 steps they land
    // at 0.25, 0.5, 0.75 and 1 of the way, the last one exactly at the end point.
    for (int i = 1; i <= steps; ++i) {
        advance(stepSeconds);
        double f = double(i) / steps;
        w->sendTouch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    w->sendTouch(ui::TouchPhase::Ended, to);
    runUntilIdle();
}

bool Driver::type(const std::string& text) {
    auto first = ui::Responder::firstResponder();
    if (!first) return false;
    // The whole text goes in as one insertion, not character by character.
    first->insertText(text);
    runUntilIdle();
    return true;
}

bool Driver::pressBackspace() {
    auto first = ui::Responder::firstResponder();
    if (!first) return false;
    first->deleteBackward();
    runUntilIdle();
    return true;
}

void Driver::advance(double seconds) {
    // The clock moves first, so that the run loop then finds the work that has become due.
    clock_->advance(seconds);
    runUntilIdle();
}

void Driver::runUntilIdle() {
    core::RunLoop::main().runUntilIdle();
    // The window is looked up after the loop has run, because that work may have changed which
    // window is key.
    if (auto w = window()) w->layoutIfNeeded();
}

void Driver::finishAnimations(double limit) {
    // The limit is in simulated seconds and ends the wait for animations that never finish; a
    // limit of 1 allows about 20 steps.
    for (double waited = 0; ui::Animator::hasRunningAnimations() && waited < limit; waited += 0.05) advance(0.05);
}

bool Driver::screenshot(const std::string& path, double scale) const {
    auto w = window();
    if (!w) return false;
    // A scale of zero or less means the main screen's own scale.
    return ui::Renderer::writeScreenPNG(*w, path, scale > 0 ? scale : ui::Screen::main().scale());
}

}  // namespace host
