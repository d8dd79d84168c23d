#pragma once

#include <memory>

#include "core/RunLoop.h"
#include "gfx/EdgeInsets.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

namespace ui {

class PanGestureRecognizer;

// A view whose bounds' origin (the content offset) moves over a larger content. A pan drags
// the content; when it lifts the view decelerates on the clock (one frame each 1/60 s), stops
// on a page boundary when paging, and springs back inside the content when it bounced past an
// edge. Every change of the offset is told to the delegate's did-scroll.
class ScrollView : public View {
public:
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr double kScrollAnimationDuration = 0.3;

    ScrollView();
    explicit ScrollView(const gfx::Rect& frame);
    ~ScrollView() override;

    std::string className() const override { return "ScrollView"; }

    gfx::Size contentSize() const { return contentSize_; }
    void setContentSize(gfx::Size size);
    gfx::Point contentOffset() const { return bounds().origin; }
    // Not animated: the offset changes and did-scroll is called before this returns. Animated:
    // did-scroll on each frame, then did-end-scrolling-animation. The offset is not clamped.
    void setContentOffset(gfx::Point offset, bool animated = false);
    const gfx::EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const gfx::EdgeInsets& insets);
    const gfx::EdgeInsets& scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const gfx::EdgeInsets& insets) { indicatorInsets_ = insets; }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool on) { directionalLock_ = on; }
    // The fraction of speed kept per millisecond.
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate);

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isScrollAnimating() const { return animation_ != nullptr; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Scrolls as little as needed to show the rectangle (in content coordinates).
    void scrollRectToVisible(const gfx::Rect& rect, bool animated);
    // Asks the delegate, then scrolls to the top of the content, animated.
    bool scrollToTop();
    // The offsets the content may rest at.
    gfx::Point minimumOffset() const;
    gfx::Point maximumOffset() const;
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    void didMoveToSuperview() override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

protected:
    // Called on each offset change, before the delegate; for subclasses that lay out on scroll.
    virtual void didChangeOffset() {}
    // A drag that began at a point (content coordinates) lifted after moving by a translation.
    virtual void didEndDrag(gfx::Point /*start*/, gfx::Point /*translation*/) {}

private:
    struct Animation;

    void attachPan();
    void moveTo(gfx::Point offset);
    void handlePan(PanGestureRecognizer& pan);
    void endDragging(gfx::Point velocity);
    gfx::Point clamped(gfx::Point offset) const;
    bool isOutside(gfx::Point offset) const;
    gfx::Point pageTarget(gfx::Point offset, gfx::Point velocity) const;
    gfx::Point decelerationTarget(gfx::Point offset, gfx::Point velocity) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void animateTo(gfx::Point target, double duration, bool programmatic);
    void step();
    void stopAnimation();

    gfx::Size contentSize_;
    gfx::EdgeInsets contentInset_;
    gfx::EdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool scrollsToTop_ = true;
    bool directionalLock_ = false;
    double decelerationRate_ = kDecelerationRateNormal;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    gfx::Point dragStart_;
    gfx::Point dragStartPoint_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::unique_ptr<Animation> animation_;
};

}  // namespace ui
