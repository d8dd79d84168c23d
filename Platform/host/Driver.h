#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Clock.h"
#include "gfx/Point.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace host {

// Drives the app as a person would, on a manual clock, for tests and scripted runs: finds views
// on screen, taps, presses, swipes and types, lets time pass and takes screenshots.
class Driver {
public:
    // Installs a fresh manual clock as the shared clock.
    Driver();
    explicit Driver(std::shared_ptr<core::ManualClock> clock);

    const std::shared_ptr<core::ManualClock>& clock() const { return clock_; }
    std::shared_ptr<ui::Window> window() const;

    // The first visible view of the key window, in tree order, that matches; nullptr when none.
    std::shared_ptr<ui::View> findByIdentifier(const std::string& identifier) const;
    std::shared_ptr<ui::View> findByLabel(const std::string& label) const;
    std::shared_ptr<ui::View> findByText(const std::string& text) const;
    std::shared_ptr<ui::View> find(const std::function<bool(const ui::View&)>& matches) const;

    // Each answers false (and does nothing) when the view is not visible or another view
    // would take the touch at its centre.
    bool tap(const std::shared_ptr<ui::View>& view);
    bool tapAt(gfx::Point windowPoint);
    bool longPress(const std::shared_ptr<ui::View>& view, double seconds = 0.6);
    bool swipe(const std::shared_ptr<ui::View>& view, ui::SwipeDirection direction, double distance = 120);
    // Types into the first responder; false when there is none.
    bool type(const std::string& text);
    bool pressBackspace();

    // Lets time pass on the manual clock, running what falls due, then what it queued.
    void advance(double seconds);
    void runUntilIdle();
    // Advances in small steps until no animation runs (at most `limit` seconds).
    void finishAnimations(double limit = 5);

    bool screenshot(const std::string& path, double scale = 0) const;

private:
    bool isTouchable(const ui::View& view, gfx::Point& center) const;
    void drag(gfx::Point from, gfx::Point to, int steps, double stepSeconds);

    std::shared_ptr<core::ManualClock> clock_;
};

}  // namespace host
