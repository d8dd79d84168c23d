#pragma once

#include "core/Clock.h"
#include "ui/GestureRecognizer.h"

namespace ui {

// Begins once a touch has moved kMinimumMovement, then reports every move until it lifts.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumMovement = 10;

    std::string className() const override { return "PanGestureRecognizer"; }

    // The movement since the gesture began (or since setTranslation), in the coordinates of `view`.
    gfx::Point translationInView(const View* view) const;
    void setTranslation(gfx::Point translation, const View* view);
    // Points per second along each axis, from the last move.
    gfx::Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    gfx::Point start_;
    gfx::Point last_;
    core::TimeInterval lastTime_ = 0;
    gfx::Point velocity_;
};

}  // namespace ui
