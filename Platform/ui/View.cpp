/*
 * Keeps a tree of views in which a parent owns its subviews through shared_ptr and a child refers
 * back weakly. Position is held as bounds, centre and transform, and the frame is computed from
 * them. Animatable setters store the final value at once, after recording the old one with the
 * current animation group; the presentation getters blend the two while the group runs. Changes
 * are reported through DisplayState::noteChange, and layout is put off by a flag until
 * layoutIfNeeded walks the tree. Much of this needs the view to be held by a shared_ptr already.
 */
#include "ui/View.h"

#include "core/MainThread.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "ui/AnimationGroup.h"
#include "ui/Animator.h"
#include "ui/DisplayState.h"
#include "ui/GestureRecognizer.h"
#include "ui/InterfaceValues.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace ui {

namespace {

// The point of the bounds that lies on center_ in the superview and about which the transform
// turns and scales.
gfx::Point boundsMid(const gfx::Rect& bounds) {
    return {bounds.x() + bounds.width() / 2, bounds.y() + bounds.height() / 2};
}

// The size whose transformed bounding box has the given size, when the transform allows one.
std::optional<gfx::Size> untransformedSize(const gfx::AffineTransform& t, gfx::Size box) {
    // Absolute values, because a bounding box grows with the size of a coefficient whatever its
    // sign. For a quarter turn a = d = 0 and b = c = 1, so a 100 by 40 box gives det = -1, w = 40
    // and h = 100.
    double a = std::abs(t.a), b = std::abs(t.b), c = std::abs(t.c), d = std::abs(t.d);
    // box.width = a·w + c·h, box.height = b·w + d·h
    double det = a * d - c * b;
    // At 45 degrees the four coefficients are equal, the two equations become one, and no single
    // size follows from the box.
    if (std::abs(det) < 1e-12) return std::nullopt;
    double w = (box.width * d - c * box.height) / det;
    double h = (a * box.height - b * box.width) / det;
    // The equations can have a solution that no real rectangle has, for example a very flat box
    // under a strong rotation.
    if (w < 0 || h < 0) return std::nullopt;
    return gfx::Size(w, h);
}

}  // namespace

View::View() = default;

View::View(const gfx::Rect& frame) { setFrame(frame); }

View::~View() = default;

std::shared_ptr<View> View::sharedView() const { return std::static_pointer_cast<View>(sharedResponder()); }

// Geometry ---------------------------------------------------------------------------------

gfx::Rect View::frame() const {
    // The rectangle is centred on zero so that the transform acts about the view's middle; moving
    // it by center_ then puts it in the superview. The bounds origin plays no part.
    gfx::Rect local(-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height());
    gfx::Rect box = transform_.isIdentity() ? local : transform_.apply(local);
    return box.offsetBy(center_.x, center_.y);
}

void View::setFrame(const gfx::Rect& frame) {
    SOLVRA_ASSERT_MAIN_THREAD();
    gfx::Rect f = frame.standardized();
    gfx::Size size = f.size;
    if (!transform_.isIdentity()) {
        auto inner = untransformedSize(transform_, f.size);
        // With no usable answer the view keeps its size and is just moved to the new centre.
        size = inner ? *inner : bounds_.size;
    }
    // The bounds origin is kept, so scrolled content stays where it was. Without a transform, a
    // frame of (10, 20, 100, 50) becomes a 100 by 50 bounds and the centre (60, 45).
    setBounds(gfx::Rect(bounds_.origin, size));
    setCenter(f.center());
}

void View::setBounds(const gfx::Rect& bounds) {
    // Setting an equal value returns before the animation bookkeeping, so it does not interrupt a
    // running animation of the bounds.
    if (bounds == bounds_) return;
    // Must come before the assignment, since the old value is where an animation starts from.
    willChangeAnimatable("bounds", bounds_);
    gfx::Size oldSize = bounds_.size;
    bounds_ = bounds;
    // A new origin alone shifts the content and needs no layout. The subviews are resized after
    // bounds_ is stored, because resizeSubviews reads the new size from it.
    if (oldSize != bounds_.size) {
        setNeedsLayout();
        resizeSubviews(oldSize);
    }
    DisplayState::noteChange();
}

void View::setCenter(const gfx::Point& center) {
    if (center == center_) return;
    willChangeAnimatable("center", center_);
    center_ = center;
    DisplayState::noteChange();
}

void View::setTransform(const gfx::AffineTransform& transform) {
    if (transform == transform_) return;
    willChangeAnimatable("transform", transform_);
    transform_ = transform;
    DisplayState::noteChange();
}

// The key must be the one the setter passes to willChangeAnimatable, and the type the one stored
// there, or std::get fails.
gfx::Point View::presentationCenter() const { return std::get<gfx::Point>(presentationValue("center", center_)); }
gfx::Rect View::presentationBounds() const { return std::get<gfx::Rect>(presentationValue("bounds", bounds_)); }
gfx::AffineTransform View::presentationTransform() const {
    return std::get<gfx::AffineTransform>(presentationValue("transform", transform_));
}
double View::presentationAlpha() const { return std::get<double>(presentationValue("alpha", alpha_)); }
gfx::Color View::presentationBackgroundColor() const {
    return std::get<gfx::Color>(presentationValue("backgroundColor", backgroundColor_));
}
gfx::Rect View::presentationFrame() const {
    // Computed as in frame(), but from the values of the moment, so it follows a running animation
    // while frame() already gives the end state.
    gfx::Rect b = presentationBounds();
    gfx::Point c = presentationCenter();
    gfx::Rect local(-b.width() / 2, -b.height() / 2, b.width(), b.height());
    return presentationTransform().apply(local).offsetBy(c.x, c.y);
}

// Appearance -------------------------------------------------------------------------------

void View::setAlpha(double alpha) {
    // Clamped before the comparison, so setting 1.5 on an opaque view counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    willChangeAnimatable("alpha", alpha_);
    alpha_ = alpha;
    DisplayState::noteChange();
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // A hidden view must not go on receiving text, so a first responder in this subtree is made to
    // give up, by force if it refuses.
    if (hidden) endEditing(true);
    DisplayState::noteChange();
}

void View::setBackgroundColor(const gfx::Color& color) {
    if (color == backgroundColor_) return;
    willChangeAnimatable("backgroundColor", backgroundColor_);
    backgroundColor_ = color;
    DisplayState::noteChange();
}

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    DisplayState::noteChange();
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Searches depth first, this view before its subviews and those from back to front, so the
    // first match wins when tags repeat.
    if (tag_ == tag) return sharedView();
    for (const auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag)) return found;
    return nullptr;
}

std::string View::accessibilityLabel() const {
    return accessibilityLabel_.empty() ? displayedText() : accessibilityLabel_;
}

// The tree ---------------------------------------------------------------------------------

std::shared_ptr<Window> View::window() const {
    // Starts at this view, so a window answers itself. A view without a shared_ptr owner gets
    // nullptr.
    for (auto view = sharedView(); view; view = view->superview())
        if (auto window = std::dynamic_pointer_cast<Window>(view)) return window;
    return nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    SOLVRA_ASSERT_MAIN_THREAD();
    std::size_t end = subviews_.size();
    // The index counts positions in the list without the view itself. Moving one of three existing
    // subviews to the front therefore means index 2.
    if (view && view->superview().get() == this) --end;
    insertSubview(view, end);
}

// Index 0 is the back, and an index past the end means the front. For a view that is already a
// subview here, the index applies after its removal from the list.
void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!view || view.get() == this) return;
    SOLVRA_ASSERT(!isDescendantOf(*view), "a view cannot become a subview of its own descendant");
    // A cycle would make the walks up the superviews endless, so the request is also refused where
    // the assertion does not stop the program.
    if (isDescendantOf(*view)) return;
    auto self = sharedView();
    SOLVRA_ASSERT(self != nullptr, "subviews need a superview held by shared_ptr");
    // The child's back link is made from the shared_ptr of this view, so without one there is
    // nothing to point to.
    if (!self) return;
    // Reordering within the same parent is no move: the callbacks for superview and window are not
    // called.
    if (view->superview().get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        DisplayState::noteChange();
        return;
    }
    // Taken before detaching, as the way up to the old window is lost afterwards.
    auto oldWindow = view->window();
    // The view hears of the move while still in its old place, and again once it is in the new
    // one. The window callbacks follow, and the new parent is told last.
    view->willMoveToSuperview(self);
    view->detachFromSuperview();
    attach(view, index);
    view->didMoveToSuperview();
    // Moving between parents in one window gives no window callback.
    if (view->window() != oldWindow) view->notifyMovedToWindow();
    didAddSubview(view);
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    // Clamped again, because the callbacks run just before may have changed the list since the
    // index was chosen.
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    view->superview_ = sharedView();
    view->setNeedsLayout();
    DisplayState::noteChange();
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // With an unknown sibling the view goes to the front.
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = it - subviews_.begin();
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin();
        // Taking the view out shifts the later ones down by one. In [A, B, C], putting A below C
        // starts from index 2 and becomes 1, which gives [B, A, C].
        if (static_cast<std::size_t>(own) < index) --index;
    }
    insertSubview(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    // One place past the sibling, which is nearer the front. The same correction applies below: in
    // [A, B, C], A above B goes from 2 to 1 and gives [B, A, C].
    std::size_t index = it - subviews_.begin() + 1;
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin();
        if (static_cast<std::size_t>(own) < index) --index;
    }
    insertSubview(view, index);
}

void View::removeFromSuperview() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!superview()) return;
    auto self = sharedView();  // keeps this view alive while it leaves its superview
    // Asked before detaching; afterwards the window can no longer be reached.
    bool hadWindow = window() != nullptr;
    willMoveToSuperview(nullptr);
    // Editing ends while the view is still in the tree, so the responder resigns with its chain up
    // to the window intact.
    endEditing(true);
    detachFromSuperview();
    didMoveToSuperview();
    if (hadWindow) notifyMovedToWindow();
}

void View::detachFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    // Erasing the parent's reference could otherwise destroy this view in the middle of the
    // method.
    auto self = sharedView();
    // The parent is told first, while the view is still among its subviews. The view's own move
    // callbacks are left to the callers.
    parent->willRemoveSubview(self);
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_.reset();
    DisplayState::noteChange();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // Goes through a copy, since a callback may add or remove subviews. A parent is told before
    // its children.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // Rotating keeps the order of the others: with B brought to the front, [A, B, C] becomes [A,
    // C, B].
    std::rotate(it, it + 1, subviews_.end());
    DisplayState::noteChange();
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // The views that were behind it move up by one and keep their order: with C sent back, [A, B,
    // C] becomes [C, A, B].
    std::rotate(subviews_.begin(), it, it + 1);
    DisplayState::noteChange();
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
    if (first >= subviews_.size() || second >= subviews_.size()) return;
    std::swap(subviews_[first], subviews_[second]);
    DisplayState::noteChange();
}

bool View::isDescendantOf(const View& ancestor) const {
    // A view counts as its own descendant. The comparison after the loop gives the same answer for
    // a view with no shared_ptr owner, where the loop does not run.
    for (auto view = sharedView(); view; view = view->superview())
        if (view.get() == &ancestor) return true;
    return this == &ancestor;
}

// Coordinates ------------------------------------------------------------------------------

gfx::Point View::toSuperview(gfx::Point p) const {
    // Takes the point relative to the middle of the bounds, transforms it and adds the centre.
    // With bounds (0, 50, 100, 100), centre (50, 50) and no transform, (10, 60) becomes (10, 10):
    // the content is scrolled by 50.
    gfx::Point mid = boundsMid(bounds_);
    gfx::Point t = transform_.apply(gfx::Point(p.x - mid.x, p.y - mid.y));
    return {t.x + center_.x, t.y + center_.y};
}

gfx::Point View::fromSuperview(gfx::Point p) const {
    gfx::Point mid = boundsMid(bounds_);
    // Undoes toSuperview step by step in the opposite order.
    gfx::Point t = transform_.inverted().apply(gfx::Point(p.x - center_.x, p.y - center_.y));
    return {t.x + mid.x, t.y + mid.y};
}

gfx::Point View::convertPointToWindow(gfx::Point point) const {
    // A window's own coordinates are the window coordinates.
    for (const View* view = this; view && !dynamic_cast<const Window*>(view); view = view->superview_.lock().get())
        point = view->toSuperview(point);
    // In a tree without a window the walk ends above the topmost view, so the result is in the
    // coordinates its superview would have.
    return point;
}

gfx::Point View::convertPointFromWindow(gfx::Point point) const {
    std::vector<const View*> chain;
    for (const View* view = this; view && !dynamic_cast<const Window*>(view); view = view->superview_.lock().get())
        chain.push_back(view);
    // The chain was collected from this view upwards, but the conversion has to start at the
    // outermost view and work inwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->fromSuperview(point);
    return point;
}

gfx::Point View::convertPointToView(gfx::Point point, const View* view) const {
    // Window coordinates are the common ground, so the two views need not be related, just in the
    // same tree. A null view stands for the window.
    gfx::Point inWindow = convertPointToWindow(point);
    return view ? view->convertPointFromWindow(inWindow) : inWindow;
}

gfx::Point View::convertPointFromView(gfx::Point point, const View* view) const {
    gfx::Point inWindow = view ? view->convertPointToWindow(point) : point;
    return convertPointFromWindow(inWindow);
}

gfx::Rect View::convertRectToView(const gfx::Rect& rect, const View* view) const {
    gfx::Rect r = rect.standardized();
    // Under a rotation opposite corners are not enough to bound the result, so the four are
    // converted and the upright box around them is returned, which can be larger than the
    // rectangle.
    gfx::Point corners[] = {r.origin, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto c : corners) {
        gfx::Point p = convertPointToView(c, view);
        minX = std::min(minX, p.x); minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x); maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

gfx::Rect View::convertRectFromView(const gfx::Rect& rect, const View* view) const {
    gfx::Rect r = rect.standardized();
    gfx::Point corners[] = {r.origin, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    // Starting from the infinities lets the first corner set the limits, even at negative
    // coordinates.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto c : corners) {
        gfx::Point p = convertPointFromView(c, view);
        minX = std::min(minX, p.x); minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x); maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Hit testing ------------------------------------------------------------------------------

std::shared_ptr<View> View::hitTest(gfx::Point point, const Event* event) {
    // Any of these conditions takes the whole subtree out of hit testing. The point is expected in
    // this view's own coordinates.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
    // A subview reaching outside these bounds cannot be hit there, even when the bounds do not
    // clip it.
    if (!pointInside(point, event)) return nullptr;
    // From the last subview to the first, so the frontmost of overlapping views gets the touch.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& sub = *it;
        if (auto hit = sub->hitTest(sub->fromSuperview(point), event)) return hit;
    }
    return sharedView();
}

bool View::pointInside(gfx::Point point, const Event*) const { return bounds_.contains(point); }

// Layout -----------------------------------------------------------------------------------

void View::setNeedsLayout() {
    SOLVRA_ASSERT_MAIN_THREAD();
    needsLayout_ = true;
}

void View::layoutIfNeeded() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (needsLayout_) {
        // Cleared before the layout runs, so a setNeedsLayout called during it is kept for the
        // next pass.
        needsLayout_ = false;
        // The locked pointer keeps the controller alive from the first callback to the second.
        auto controller = controller_.lock();
        if (controller) controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller) controller->viewDidLayoutSubviews();
    }
    // Visits the subviews even when this view needed no layout, as one deeper down may. The copy
    // allows for layout code that changes the list.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->layoutIfNeeded();
}

// The default ignores the proposed size, so sizeToFit changes nothing for an untransformed view
// until a subclass overrides this.
gfx::Size View::sizeThatFits(gfx::Size) const { return bounds_.size; }

void View::sizeToFit() {
    gfx::Rect f = frame();
    gfx::Size fit = sizeThatFits(bounds_.size);
    setFrame(gfx::Rect(f.origin, fit));
}

void View::resizeSubviews(gfx::Size oldSize) {
    if (!autoresizesSubviews_) return;
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->autoresize(oldSize, bounds_.size);
}

// Spreads the change of the superview's size over the flexible parts of each axis, in
// proportion to their current lengths (evenly when they are all zero).
void View::autoresize(gfx::Size oldSuper, gfx::Size newSuper) {
    if (autoresizingMask_ == AutoresizingNone) return;
    gfx::Rect f = frame();
    // Works on one axis. With start 20, length 60 and 20 after it, a superview growing from 100 to
    // 200 with flexible start and length shares 100 out over 20 + 60: the start gets 25 and the
    // length 75, giving 45, 135 and an unchanged 20.
    auto axis = [](double start, double length, double oldTotal, double delta, bool flexStart, bool flexLength,
                   bool flexEnd, double& outStart, double& outLength) {
        double end = oldTotal - start - length;
        double parts[3] = {flexStart ? start : 0, flexLength ? length : 0, flexEnd ? end : 0};
        bool flex[3] = {flexStart, flexLength, flexEnd};
        int count = int(flexStart) + int(flexLength) + int(flexEnd);
        double sum = parts[0] + parts[1] + parts[2];
        double share[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (!flex[i]) continue;
            // With flexible parts of zero length there is no proportion to go by, and the even
            // split also avoids dividing by zero.
            share[i] = sum > 0 ? delta * parts[i] / sum : delta / count;
        }
        outStart = start + share[0];
        // A shrinking superview can take away more than there is; the length stops at zero.
        outLength = std::max(0.0, length + share[1]);
    };
    double x = f.x(), w = f.width(), y = f.y(), h = f.height();
    double dx = newSuper.width - oldSuper.width, dy = newSuper.height - oldSuper.height;
    // An axis that did not change, or has no flexible part, keeps the values set above.
    if (dx != 0 && (autoresizingMask_ & (FlexibleLeftMargin | FlexibleWidth | FlexibleRightMargin)))
        axis(f.x(), f.width(), oldSuper.width, dx, autoresizingMask_ & FlexibleLeftMargin,
             autoresizingMask_ & FlexibleWidth, autoresizingMask_ & FlexibleRightMargin, x, w);
    if (dy != 0 && (autoresizingMask_ & (FlexibleTopMargin | FlexibleHeight | FlexibleBottomMargin)))
        axis(f.y(), f.height(), oldSuper.height, dy, autoresizingMask_ & FlexibleTopMargin,
             autoresizingMask_ & FlexibleHeight, autoresizingMask_ & FlexibleBottomMargin, y, h);
    // A changed size goes on through setBounds to this view's own subviews, so resizing runs down
    // the tree.
    setFrame(gfx::Rect(x, y, w, h));
}

// Drawing ----------------------------------------------------------------------------------

void View::drawRect(gfx::Context&, const gfx::Rect&) {}

void View::setNeedsDisplay() {
    SOLVRA_ASSERT_MAIN_THREAD();
    DisplayState::noteChange();
}

// Responder chain --------------------------------------------------------------------------

std::shared_ptr<Responder> View::nextResponder() const {
    // A controller comes between its view and the superview, so events the view does not handle
    // reach it first.
    if (auto controller = controller_.lock()) return controller;
    return superview();
}

void View::setViewController(const std::shared_ptr<ViewController>& controller) { controller_ = controller; }

bool View::endEditing(bool force) {
    auto first = Responder::firstResponder();
    auto firstView = std::dynamic_pointer_cast<View>(first);
    // Nothing to end when the first responder is no view or lies outside this subtree, which
    // counts as success.
    if (!firstView || !firstView->isDescendantOf(*this)) return true;
    if (firstView->resignFirstResponder()) return true;
    // The responder refused to resign. With force it is dropped regardless, otherwise the caller
    // learns of the refusal.
    if (force) {
        Responder::resetFirstResponder();
        return true;
    }
    return false;
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer belongs to one view at a time. It is removed first because removal clears its
    // view, which is set again below. Adding it twice to the same view moves it to the end of the
    // list.
    if (auto old = recognizer->view()) old->removeGestureRecognizer(*recognizer);
    recognizers_.push_back(recognizer);
    recognizer->setView(sharedView());
}

void View::removeGestureRecognizer(const GestureRecognizer& recognizer) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](const auto& r) { return r.get() == &recognizer; });
    if (it == recognizers_.end()) return;
    (*it)->setView(nullptr);
    // Erased last, since the list may hold the final reference to the recognizer.
    recognizers_.erase(it);
}

// Interface files --------------------------------------------------------------------------

core::Result<void> View::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    // Values go through the ordinary setters, so they are clamped, laid out and animated as if set
    // from code. Names not known here are passed on to Responder.
    if (name == "frame") return V::apply(V::rect(value), name, [&](auto r) { setFrame(r); });
    if (name == "bounds") return V::apply(V::rect(value), name, [&](auto r) { setBounds(r); });
    if (name == "center") return V::apply(V::point(value), name, [&](auto p) { setCenter(p); });
    if (name == "alpha") return V::apply(V::number(value), name, [&](auto a) { setAlpha(a); });
    if (name == "hidden") return V::apply(V::boolean(value), name, [&](auto b) { setHidden(b); });
    if (name == "opaque") return V::apply(V::boolean(value), name, [&](auto b) { setOpaque(b); });
    if (name == "clipsToBounds") return V::apply(V::boolean(value), name, [&](auto b) { setClipsToBounds(b); });
    if (name == "userInteractionEnabled")
        return V::apply(V::boolean(value), name, [&](auto b) { setUserInteractionEnabled(b); });
    if (name == "tag") return V::apply(V::integer(value), name, [&](auto t) { setTag(int(t)); });
    if (name == "backgroundColor")
        return V::apply(V::color(value), name, [&](auto c) { setBackgroundColor(c); });
    if (name == "autoresizingMask")
        return V::apply(V::autoresizingMask(value), name, [&](auto m) { setAutoresizingMask(m); });
    if (name == "contentMode")
        return V::apply(V::contentMode(value), name, [&](auto m) { setContentMode(m); });
    if (name == "accessibilityIdentifier")
        return V::apply(V::string(value), name, [&](auto s) { setAccessibilityIdentifier(s); });
    if (name == "accessibilityLabel")
        return V::apply(V::string(value), name, [&](auto s) { setAccessibilityLabel(s); });
    if (name == "cornerRadius")
        return V::apply(V::number(value), name, [&](auto r) { layer_.setCornerRadius(r); });
    if (name == "borderWidth")
        return V::apply(V::number(value), name, [&](auto w) { layer_.setBorderWidth(w); });
    if (name == "borderColor")
        return V::apply(V::color(value), name, [&](auto c) { layer_.setBorderColor(c); });
    if (name == "subviews") {
        SOLVRA_TRY_ASSIGN(auto views, V::objects<View>(value, name));
        // Added to the existing subviews in the order listed, so the last one ends up in front.
        for (const auto& view : views) addSubview(view);
        return {};
    }
    return Responder::setProperty(name, value);
}

// Animation bookkeeping --------------------------------------------------------------------

void View::willChangeAnimatable(const char* key, const AnimationValue& oldValue) {
    // Runs before the setter stores the new value. The end value is not recorded:
    // presentationValue is given the stored one, which is already the target.
    auto group = Animator::currentGroup();
    auto running = std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.key == key; });
    AnimationValue from = oldValue;
    if (running != animations_.end()) {
        // Has to be computed while the old animation is still listed, because presentationValue
        // looks it up there. Otherwise the new animation starts from the old one's target.
        if (group && group->beginsFromCurrentState()) from = presentationValue(key, oldValue);
        // Copied out because the erase invalidates the iterator and may drop the view's last
        // reference to the group. The entry is gone before the group is told.
        auto interrupted = running->group;
        animations_.erase(running);
        interrupted->animationInterrupted();
    }
    // Outside an animation group the value changes at once, and a running animation of it has
    // already been dropped above.
    if (!group) return;
    auto self = sharedView();
    // The group is given a shared_ptr to the view, so a view without an owner changes without
    // animating.
    if (!self) return;
    animations_.push_back({key, from, group});
    group->addAnimation(self);
}

AnimationValue View::presentationValue(const char* key, const AnimationValue& model) const {
    for (const auto& animation : animations_) {
        if (animation.key != key) continue;
        // Progress is taken from the shared clock at each call, so two reads during an animation
        // can differ.
        double t = animation.group->progress(core::Clock::shared()->now());
        return interpolate(animation.from, model, t);
    }
    return model;
}

void View::animationGroupEnded(const AnimationGroup& group) {
    // One group can animate several properties of this view, so its entries are removed together,
    // and the getters fall back to the stored values.
    animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                     [&](const auto& a) { return a.group.get() == &group; }),
                      animations_.end());
    if (transition_ && transition_->group.get() == &group) transition_.reset();
    DisplayState::noteChange();
}

void View::beginTransition(TransitionKind kind, std::shared_ptr<gfx::Image> before,
                           std::shared_ptr<AnimationGroup> group) {
    // One transition at a time: the running one's group is told before its record is overwritten.
    if (transition_) transition_->group->animationInterrupted();
    // The earlier picture is kept here for as long as the transition lasts, until
    // animationGroupEnded clears it for this group.
    transition_ = Transition{kind, std::move(before), group};
    if (auto self = sharedView()) group->addAnimation(self);
    DisplayState::noteChange();
}

}  // namespace ui
