/*
 * Places a card from its page index; new padding or a new vertical override shows only after the
 * next setIndex().
 */
#include "shell/AIWallViewCell.h"

#include <cmath>

void AIWallViewCell::setIndex(int index) {
    index_ = index;
    gfx::Rect f = frame();
    // With width 260 and padding 10 a page is 280 wide, so index 2 lands at x = 10 + 2 * 280 =
    // 570.
    double x = index >= 0 ? padding_ + index * (f.width() + 2.0 * padding_) : -320;
    double y = yCoordOveride_;
    if (yCoordOveride_ == kCentredVertically) {
        auto parent = superview();
        double parentHeight = parent ? parent->bounds().height() : 0;
        y = std::trunc(parentHeight / 2 - f.height() / 2 - verticalDistanceFromMid_);
    }
    setFrame({x, y, f.width(), f.height()});
}

void AIWallViewCell::setVerticalDistanceFromMid(int distance) {
    verticalDistanceFromMid_ = distance;
    setIndex(index_);
}
