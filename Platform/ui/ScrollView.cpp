/*
 * Scrolls by moving the origin of the view's own bounds, which serves as the content offset. Pan
 * events reach handlePan, which moves the content with the finger and passes the lift to
 * endDragging; that chooses a target, lets the delegate change it and starts a glide. Glides and
 * programmatic scrolls share one timed animation, advanced by step, and its programmatic flag
 * decides which end callback is sent. Offset changes go through moveTo, so the subclass hook and
 * the delegate hear of each one.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "ui/InterfaceValues.h"
#include "ui/PanGestureRecognizer.h"

namespace ui {

namespace {
// Speeds below this (points per second) end a deceleration.
constexpr double kStopSpeed = 10;
// In seconds; faster flicks still travel their full distance, but in this time.
constexpr double kMaximumDeceleration = 2.5;
// A lift faster than this turns the page even when the finger did not cross its middle.
constexpr double kPageFlickSpeed = 300;
// The share of a pull past an edge that shows: 40 points of finger travel beyond it move the
// content 20.
constexpr double kRubberBand = 0.5;

// Starts fast and slows to a stop: half the time covers 0.875 of the way.
double easeOut(double t) { return 1 - std::pow(1 - t, 3); }
}  // namespace

// One scroll in progress; at most one exists, and a null animation_ means that none is running.
struct ScrollView::Animation {
    gfx::Point from;
    gfx::Point to;
    core::TimeInterval start = 0;
    core::TimeInterval duration = 0;
    bool programmatic = false;
    std::shared_ptr<core::Timer> timer;
};

ScrollView::ScrollView() : pan_(std::make_shared<PanGestureRecognizer>()) {
    setClipsToBounds(true);
    pan_->addTarget([this](GestureRecognizer& recognizer) {
        // The recognizer belongs to this view and dies with it.
        handlePan(static_cast<PanGestureRecognizer&>(recognizer));
    });
}

ScrollView::ScrollView(const gfx::Rect& frame) : ScrollView() { setFrame(frame); }

ScrollView::~ScrollView() { stopAnimation(); }

void ScrollView::setContentSize(gfx::Size size) {
    contentSize_ = size;
    attachPan();
    setNeedsLayout();
}

void ScrollView::attachPan() {
    // Needs the view to be owned, so it waits for the first use after construction.
    if (!pan_->view() && sharedView()) addGestureRecognizer(pan_);
}

void ScrollView::didMoveToSuperview() {
    View::didMoveToSuperview();
    attachPan();
}

void ScrollView::setContentInset(const gfx::EdgeInsets& insets) {
    contentInset_ = insets;
    setNeedsLayout();
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

// Kept below 1 because the glide formulas divide by the logarithm of the rate, which is zero at 1.
void ScrollView::setDecelerationRate(double rate) { decelerationRate_ = std::clamp(rate, 0.5, 0.9999); }

gfx::Point ScrollView::minimumOffset() const { return {-contentInset_.left, -contentInset_.top}; }

gfx::Point ScrollView::maximumOffset() const {
    gfx::Point min = minimumOffset();
    // Content smaller than the view would give a maximum below the minimum, which std::clamp does
    // not allow. Content 300 high in a view of 480 gets 0 for both without insets.
    return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

gfx::Point ScrollView::clamped(gfx::Point offset) const {
    gfx::Point min = minimumOffset(), max = maximumOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || maximumOffset().x > minimumOffset().x;
}

bool ScrollView::canScrollVertically() const { return alwaysBounceVertical_ || maximumOffset().y > minimumOffset().y; }

void ScrollView::moveTo(gfx::Point offset) {
    // An unchanged offset sends no scroll callback.
    if (offset == contentOffset()) return;
    // Holds the view while its callbacks run, as a delegate may let go of the last other
    // reference.
    auto self = sharedView();
    setBounds(gfx::Rect(offset, bounds().size));
    didChangeOffset();
    if (auto delegate = delegate_.lock()) delegate->scrollViewDidScroll(*this);
}

// A running scroll is dropped without an end callback. The offset is not clamped here, so callers
// that need it within the limits clamp first.
void ScrollView::setContentOffset(gfx::Point offset, bool animated) {
    stopAnimation();
    if (!animated) {
        moveTo(offset);
        return;
    }
    animateTo(offset, kScrollAnimationDuration, true);
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated) {
    gfx::Rect visible(contentOffset(), bounds().size);
    gfx::Point offset = contentOffset();
    // Moves no further than needed: with 0 to 480 in view, a rect from 500 to 600 scrolls to 120.
    // The left and top edges are checked last, so a rect larger than the view shows its beginning.
    if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.width();
    if (rect.x() < offset.x) offset.x = rect.x();
    if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.height();
    if (rect.y() < offset.y) offset.y = rect.y();
    setContentOffset(clamped(offset), animated);
}

bool ScrollView::scrollToTop() {
    if (!scrollsToTop_) return false;
    if (auto delegate = delegate_.lock(); delegate && !delegate->scrollViewShouldScrollToTop(*this)) return false;
    // The top is minus the top inset, not zero, and the horizontal position stays.
    setContentOffset({contentOffset().x, minimumOffset().y}, true);
    return true;
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    if (!scrollEnabled_) return;
    auto self = sharedView();
    switch (pan.state()) {
        case GestureState::Began: {
            // Read before the flag is cleared. stopAnimation tells nobody, so the delegate gets
            // the end of the interrupted glide here, before the new drag begins.
            bool wasDecelerating = decelerating_;
            stopAnimation();
            decelerating_ = false;
            if (wasDecelerating)
                if (auto delegate = delegate_.lock()) delegate->scrollViewDidEndDecelerating(*this);
            tracking_ = dragging_ = true;
            // Taken after that callback, which may itself have moved the content.
            dragStart_ = contentOffset();
            {
                gfx::Point t = pan.translationInView(this);
                gfx::Point p = pan.locationInView(this);
                // Where the finger came down: its present place less the distance moved. At (100,
                // 180) after a move of (0, -20), that is (100, 200).
                dragStartPoint_ = {p.x - t.x, p.y - t.y};
            }
            if (auto delegate = delegate_.lock()) delegate->scrollViewWillBeginDragging(*this);
            // The distance already covered when the pan is recognised moves the content at once.
            [[fallthrough]];
        }
        case GestureState::Changed: {
            gfx::Point t = pan.translationInView(this);
            // Worked out from the start of the drag each time, not from the last offset, so the
            // edge resistance is applied once and does not build up.
            gfx::Point offset = dragStart_;
            if (canScrollHorizontally()) offset.x -= t.x;
            if (canScrollVertically()) offset.y -= t.y;
            gfx::Point inside = clamped(offset);
            if (!bounces_) offset = inside;
            else offset = {inside.x + (offset.x - inside.x) * kRubberBand, inside.y + (offset.y - inside.y) * kRubberBand};
            moveTo(offset);
            break;
        }
        case GestureState::Ended: {
            didEndDrag(dragStartPoint_, pan.translationInView(this));
            gfx::Point v = pan.velocityInView(this);
            // The content offset runs against the finger, hence the minus signs; a direction that
            // cannot scroll gets no speed.
            endDragging({canScrollHorizontally() ? -v.x : 0, canScrollVertically() ? -v.y : 0});
            break;
        }
        case GestureState::Cancelled:
        // Without speed the content goes to the nearest page, or back inside its limits.
        case GestureState::Failed: endDragging({0, 0}); break;
        case GestureState::Possible: break;
    }
}

gfx::Point ScrollView::pageTarget(gfx::Point offset, gfx::Point velocity) const {
    auto axis = [](double value, double speed, double page, double min, double max) {
        // A view without size has no pages to divide by.
        if (page <= 0) return value;
        double current = std::round(value / page);
        double target = current;
        double fraction = value / page - std::floor(value / page);
        // With pages of 320 and an offset of 400, which is 1.25 pages, a slow lift rounds to page
        // 1 at 320, a fast one forward goes to page 2 at 640, and a fast one back goes to page 1.
        if (speed > kPageFlickSpeed) target = std::floor(value / page) + (fraction > 0 ? 1 : 0);
        else if (speed < -kPageFlickSpeed) target = std::floor(value / page);
        double lastPage = std::floor((max + page / 2) / page);
        return std::clamp(target, std::ceil(min / page), std::max(std::ceil(min / page), lastPage)) * page;
    };
    gfx::Point min = minimumOffset(), max = maximumOffset();
    return {axis(offset.x, velocity.x, bounds().width(), min.x, max.x),
            axis(offset.y, velocity.y, bounds().height(), min.y, max.y)};
}

gfx::Point ScrollView::decelerationTarget(gfx::Point offset, gfx::Point velocity) const {
    // Speed falling by the rate each millisecond covers v / (-1000 ln rate) points.
    double reach = -1000 * std::log(decelerationRate_);
    // At a rate of 0.998 the divisor is about 2, so 1000 points per second carry the content about
    // 500 points, less if an edge comes first.
    return clamped({offset.x + velocity.x / reach, offset.y + velocity.y / reach});
}

bool ScrollView::isOutside(gfx::Point offset) const { return clamped(offset) != offset; }

void ScrollView::endDragging(gfx::Point velocity) {
    // Ending without a drag under way does nothing, so the delegate gets no unmatched end.
    if (!dragging_) return;
    auto self = sharedView();
    tracking_ = dragging_ = false;
    gfx::Point offset = contentOffset();
    gfx::Point target = pagingEnabled_ ? pageTarget(offset, velocity) : decelerationTarget(offset, velocity);
    // The delegate may rewrite the target through the reference, as PickerWheel does to stop on a
    // row. The test for a glide therefore has to come after this call.
    if (auto delegate = delegate_.lock()) delegate->scrollViewWillEndDragging(*this, velocity, target);
    bool decelerate = target != offset;
    if (auto delegate = delegate_.lock()) delegate->scrollViewDidEndDragging(*this, decelerate);
    // Already at the target, so no deceleration callbacks follow.
    if (!decelerate) return;
    double duration = kScrollAnimationDuration;
    gfx::Point natural = decelerationTarget(offset, velocity);
    // Past an edge, or stopped by one: a short spring instead of a long glide.
    double reach = -1000 * std::log(decelerationRate_);
    gfx::Point unclamped{offset.x + velocity.x / reach, offset.y + velocity.y / reach};
    // The two differ when an edge cuts the glide short. From offset 900 with a maximum of 1000, a
    // flick reaching 1400 counts as stopped by the edge and takes the short duration.
    bool springsBack = !pagingEnabled_ && (isOutside(offset) || natural != unclamped);
    if (!pagingEnabled_ && !springsBack) {
        double speed = std::hypot(velocity.x, velocity.y);
        if (speed > kStopSpeed)
            duration = std::clamp(std::log(kStopSpeed / speed) / (1000 * std::log(decelerationRate_)),
                                  kScrollAnimationDuration, kMaximumDeceleration);
    }
    decelerating_ = true;
    if (auto delegate = delegate_.lock()) delegate->scrollViewWillBeginDecelerating(*this);
    animateTo(target, duration, false);
}

void ScrollView::animateTo(gfx::Point target, double duration, bool programmatic) {
    stopAnimation();
    animation_ = std::make_unique<Animation>();
    animation_->from = contentOffset();
    animation_->to = target;
    animation_->start = core::Clock::shared()->now();
    animation_->duration = duration;
    animation_->programmatic = programmatic;
    // The timer holds the view weakly, so a scroll in progress does not keep it alive.
    std::weak_ptr<View> weak = sharedView();
    animation_->timer = core::RunLoop::main().scheduleRepeating(kFrameInterval, [weak] {
        if (auto view = std::static_pointer_cast<ScrollView>(weak.lock())) view->step();
    });
}

void ScrollView::step() {
    if (!animation_) return;
    // moveTo and the end callbacks may release the view, and this keeps it until the step is done.
    auto self = sharedView();
    // A duration of zero counts as finished, which also avoids dividing by it.
    double t = animation_->duration > 0
                   ? (core::Clock::shared()->now() - animation_->start) / animation_->duration
                   : 1;
    // The small margin lets a frame that lands on the end finish there despite rounding.
    if (t < 1 - 1e-9) {
        double e = easeOut(std::max(0.0, t));
        const auto& a = *animation_;
        moveTo({a.from.x + (a.to.x - a.from.x) * e, a.from.y + (a.to.y - a.from.y) * e});
        return;
    }
    // Both values are copied because stopAnimation destroys the animation. It is cleared before
    // the end callback, so a delegate can start another scroll there without this step cancelling
    // it.
    gfx::Point target = animation_->to;
    bool programmatic = animation_->programmatic;
    stopAnimation();
    // Goes to the exact target, so no rounding from the easing remains.
    moveTo(target);
    if (programmatic) {
        if (auto delegate = delegate_.lock()) delegate->scrollViewDidEndScrollingAnimation(*this);
    } else {
        decelerating_ = false;
        if (auto delegate = delegate_.lock()) delegate->scrollViewDidEndDecelerating(*this);
    }
}

// Sends no callbacks and leaves the dragging and decelerating flags to its callers.
void ScrollView::stopAnimation() {
    if (!animation_) return;
    if (animation_->timer) animation_->timer->cancel();
    animation_.reset();
}

// Values go through the ordinary setters, so a deceleration rate set by name is clamped too and a
// content size still asks for layout. Names not known here are passed to View.
core::Result<void> ScrollView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "contentSize") return V::apply(V::size(value), name, [&](auto s) { setContentSize(s); });
    if (name == "contentOffset") return V::apply(V::point(value), name, [&](auto p) { setContentOffset(p); });
    if (name == "contentInset") return V::apply(V::insets(value), name, [&](auto i) { setContentInset(i); });
    if (name == "scrollIndicatorInsets")
        return V::apply(V::insets(value), name, [&](auto i) { setScrollIndicatorInsets(i); });
    if (name == "scrollEnabled") return V::apply(V::boolean(value), name, [&](auto b) { setScrollEnabled(b); });
    if (name == "pagingEnabled") return V::apply(V::boolean(value), name, [&](auto b) { setPagingEnabled(b); });
    if (name == "bounces") return V::apply(V::boolean(value), name, [&](auto b) { setBounces(b); });
    if (name == "alwaysBounceVertical")
        return V::apply(V::boolean(value), name, [&](auto b) { setAlwaysBounceVertical(b); });
    if (name == "alwaysBounceHorizontal")
        return V::apply(V::boolean(value), name, [&](auto b) { setAlwaysBounceHorizontal(b); });
    if (name == "showsVerticalScrollIndicator")
        return V::apply(V::boolean(value), name, [&](auto b) { setShowsVerticalScrollIndicator(b); });
    if (name == "showsHorizontalScrollIndicator")
        return V::apply(V::boolean(value), name, [&](auto b) { setShowsHorizontalScrollIndicator(b); });
    if (name == "scrollsToTop") return V::apply(V::boolean(value), name, [&](auto b) { setScrollsToTop(b); });
    if (name == "decelerationRate")
        return V::apply(V::number(value), name, [&](auto r) { setDecelerationRate(r); });
    return View::setProperty(name, value);
}

}  // namespace ui
