#pragma once

#include <memory>

#include "core/Clock.h"
#include "gfx/Point.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, from its first contact to its lift: where it is (in window
// coordinates), where it was, how many quick taps it makes, and the view it began in.
class Touch {
public:
    TouchPhase phase() const { return phase_; }
    core::TimeInterval timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }

    // In the coordinates of `view`; window coordinates for nullptr.
    gfx::Point locationInView(const View* view) const;
    gfx::Point previousLocationInView(const View* view) const;
    gfx::Point locationInWindow() const { return location_; }

    // Set by the window that delivers the touch.
    void update(TouchPhase phase, gfx::Point location, core::TimeInterval timestamp);
    void setTapCount(int count) { tapCount_ = count; }
    void setView(std::weak_ptr<View> view) { view_ = std::move(view); }
    void setWindow(std::weak_ptr<Window> window) { window_ = std::move(window); }

private:
    TouchPhase phase_ = TouchPhase::Began;
    gfx::Point location_;
    gfx::Point previous_;
    core::TimeInterval timestamp_ = 0;
    int tapCount_ = 1;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
};

}  // namespace ui
