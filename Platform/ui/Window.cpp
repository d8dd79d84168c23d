/*
 * Turns a stream of touch phases into calls on gesture recognizers and the touched view, and shows
 * a root controller's view with its appearance callbacks. sendTouch() builds a sequence when a
 * touch begins, fixing the hit view and the recognizers for its whole life, and deliver() passes
 * the phases on to them. gestureRecognized() changes that shared sequence and may be called from
 * inside deliver(), which therefore works on a copy and looks at the live one where it matters.
 */
#include "ui/Window.h"

#include <cmath>

#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"

namespace ui {

namespace {
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20;
}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const gfx::Rect& frame) : View(frame) {
    // Hidden until makeKeyAndVisible(), so a root controller set before that gets its appearance
    // calls there and not from setRootViewController().
    setHidden(true);
    setBackgroundColor(gfx::Color::black());
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == root_) return;
    auto old = root_;
    bool visible = !isHidden();
    if (old) {
        if (visible) old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        if (visible) old->endAppearanceTransition();
    }
    root_ = controller;
    if (!root_) return;
    if (visible) root_->beginAppearanceTransition(true, false);
    // placeRootView() returns early while the view is not loaded, so the view is asked for first.
    auto view = root_->view();
    placeRootView();
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(view);
    if (visible) root_->endAppearanceTransition();
}

void Window::placeRootView() {
    if (!root_ || !root_->isViewLoaded()) return;
    root_->view()->setFrame(convertRectFromView(Screen::main().applicationFrame(), nullptr));
}

void Window::makeKeyAndVisible() {
    auto self = std::static_pointer_cast<Window>(sharedView());
    Application::shared().setKeyWindow(self);
    // A window already shown only becomes key; its root controller gets no second appearance.
    if (!isHidden()) return;
    if (root_) root_->beginAppearanceTransition(true, false);
    setHidden(false);
    layoutIfNeeded();
    if (root_) root_->endAppearanceTransition();
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

std::shared_ptr<Responder> Window::nextResponder() const { return Application::sharedPointer(); }

void Window::sendTouch(TouchPhase phase, gfx::Point location) {
    auto now = core::Clock::shared()->now();
    if (phase == TouchPhase::Began) {
        if (sequence_) {
            // A new touch while one is down: the old one ends as cancelled.
            deliver(TouchPhase::Cancelled);
        }
        // With no sequence stored, the moves and the end of this touch are dropped too.
        if (Application::shared().isIgnoringInteractionEvents()) return;
        layoutIfNeeded();
        auto hit = hitTest(convertPointFromWindow(location), nullptr);
        if (!hit) return;
        Sequence seq;
        seq.touch = std::make_shared<Touch>();
        seq.touch->update(TouchPhase::Began, location, now);
        // The gap runs from the end of the last touch to the start of this one. After a first tap
        // ended at 10.0 on (100, 100), a touch at 10.3 on (112, 109) is 0.3 later and 15 away, so
        // the count goes from 1 to 2. A lastTapTime_ of -1 means no touch has ended yet.
        bool quick = lastTapTime_ >= 0 && now - lastTapTime_ <= kMultiTapInterval &&
                     std::hypot(location.x - lastTapPoint_.x, location.y - lastTapPoint_.y) <= kMultiTapDistance;
        seq.touch->setTapCount(quick ? lastTapCount_ + 1 : 1);
        seq.touch->setView(hit);
        seq.touch->setWindow(std::static_pointer_cast<Window>(sharedView()));
        seq.view = hit;
        for (auto v = hit; v; v = v->superview())
            for (const auto& r : v->gestureRecognizers())
                if (r->isEnabled()) seq.recognizers.push_back(r);
        sequence_ = std::move(seq);
        deliver(TouchPhase::Began);
        return;
    }
    if (!sequence_) return;
    sequence_->touch->update(phase, location, now);
    if (phase == TouchPhase::Ended) {
        // Noted before deliver(), which drops the sequence the tap count is read from.
        lastTapTime_ = now;
        lastTapPoint_ = location;
        lastTapCount_ = sequence_->touch->tapCount();
    }
    deliver(phase);
}

void Window::deliver(TouchPhase phase) {
    if (!sequence_) return;
    auto seq = *sequence_;  // the sequence may be replaced from inside a handler
    if (phase == TouchPhase::Cancelled) seq.touch->update(TouchPhase::Cancelled, seq.touch->locationInWindow(), core::Clock::shared()->now());
    TouchSet touches{seq.touch};
    Event event(touches, seq.touch->timestamp());
    for (const auto& r : seq.recognizers) {
        if (r->state() == GestureState::Failed || r->state() == GestureState::Cancelled) continue;
        if (r->state() == GestureState::Ended) continue;
        switch (phase) {
            case TouchPhase::Began: r->touchesBegan(touches, event); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: r->touchesMoved(touches, event); break;
            case TouchPhase::Ended: r->touchesEnded(touches, event); break;
            case TouchPhase::Cancelled: r->touchesCancelled(touches, event); break;
        }
    }
    // A recognizer may have cancelled the view during the loop above, and that flag is set on the
    // live sequence, not on the copy.
    bool cancelled = sequence_ ? sequence_->viewCancelled : seq.viewCancelled;
    if (!cancelled) {
        switch (phase) {
            case TouchPhase::Began: seq.view->touchesBegan(touches, event); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: seq.view->touchesMoved(touches, event); break;
            case TouchPhase::Ended: seq.view->touchesEnded(touches, event); break;
            case TouchPhase::Cancelled: seq.view->touchesCancelled(touches, event); break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (const auto& r : seq.recognizers) r->reset();
        // A handler may have begun another touch meanwhile; comparing the touches keeps the new
        // sequence from being cleared.
        if (sequence_ && sequence_->touch == seq.touch) sequence_.reset();
    }
}

void Window::gestureRecognized(GestureRecognizer& recognizer) {
    if (!sequence_) return;
    auto& seq = *sequence_;
    bool ours = false;
    for (const auto& r : seq.recognizers) {
        if (r.get() == &recognizer) ours = true;
    }
    // A recognizer outside this touch's list must not fail the others or cancel the view.
    if (!ours) return;
    // The first recognizer to recognize wins; the others fail.
    for (const auto& r : seq.recognizers)
        if (r.get() != &recognizer && r->state() == GestureState::Possible) r->touchesCancelled({seq.touch}, Event({seq.touch}, seq.touch->timestamp()));
    if (recognizer.cancelsTouchesInView() && !seq.viewCancelled) {
        // Set before the view is told, so a nested call cannot cancel the view twice, and
        // deliver() sends it nothing more of this touch.
        seq.viewCancelled = true;
        TouchSet touches{seq.touch};
        seq.view->touchesCancelled(touches, Event(touches, seq.touch->timestamp()));
    }
}

}  // namespace ui
