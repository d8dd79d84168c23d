#pragma once

#include "gfx/Point.h"

namespace ui {

class ScrollView;

// Told of a scroll view's scrolling, on the main thread.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // On every change of the offset: at once for a change in code, on each frame while dragging,
    // decelerating or animating.
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // The target may be changed; the view decelerates (or pages) to it.
    virtual void scrollViewWillEndDragging(ScrollView&, gfx::Point /*velocity*/, gfx::Point& /*targetOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*decelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // Only after an animated scroll asked for in code.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}
};

}  // namespace ui
