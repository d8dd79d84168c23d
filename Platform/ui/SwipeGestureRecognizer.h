/*
 * Declares a swipe recognizer whose accepted directions are a bit mask, tested against the one
 * direction a movement is found to have.
 */
#pragma once

#include <cstdint>

#include "ui/GestureRecognizer.h"

namespace ui {

// Each direction has its own bit, so several can be joined with |; SwipeRight | SwipeLeft is 3 and
// accepts both.
enum SwipeDirection : std::uint32_t {
    SwipeRight = 1 << 0,
    SwipeLeft = 1 << 1,
    SwipeUp = 1 << 2,
    SwipeDown = 1 << 3,
};

// Recognizes a mostly straight movement of at least kMinimumDistance in one of its directions.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 50;

    std::string className() const override { return "SwipeGestureRecognizer"; }

    std::uint32_t direction() const { return direction_; }
    void setDirection(std::uint32_t direction) { direction_ = direction; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    void evaluate(bool lifted);

    std::uint32_t direction_ = SwipeRight;
    // In window coordinates, so a view moving under the finger does not alter the measured
    // distance.
    gfx::Point start_;
};

}  // namespace ui
