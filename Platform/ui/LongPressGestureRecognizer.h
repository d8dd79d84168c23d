#pragma once

#include <memory>

#include "core/RunLoop.h"
#include "ui/GestureRecognizer.h"

namespace ui {

// Begins once a touch has stayed down, within a small movement, for the minimum duration
// (on core::Clock); reports moves as changes and ends when the touch lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    std::string className() const override { return "LongPressGestureRecognizer"; }

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void stopTimer();

    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    gfx::Point start_;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace ui
