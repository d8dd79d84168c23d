#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// Recognizes a touch that lifts near where it began, on the given count of quick taps.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kAllowableMovement = 10;

    std::string className() const override { return "TapGestureRecognizer"; }

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    int tapsRequired_ = 1;
    gfx::Point start_;
};

}  // namespace ui
