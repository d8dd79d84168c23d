/*
 * Keeps a touch's current and previous window positions and converts them on request.
 */
#include "ui/Touch.h"

#include "ui/View.h"

namespace ui {

gfx::Point Touch::locationInView(const View* view) const {
    return view ? view->convertPointFromWindow(location_) : location_;
}

gfx::Point Touch::previousLocationInView(const View* view) const {
    return view ? view->convertPointFromWindow(previous_) : previous_;
}

void Touch::update(TouchPhase phase, gfx::Point location, core::TimeInterval timestamp) {
    // Read before location_ is overwritten; a new touch starts with no movement.
    previous_ = phase == TouchPhase::Began ? location : location_;
    location_ = location;
    phase_ = phase;
    timestamp_ = timestamp;
}

}  // namespace ui
