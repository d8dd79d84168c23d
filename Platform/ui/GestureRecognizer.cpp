/*
 * Holds the state of one gesture and reports its changes, first to the window and then to the
 * handlers. The base stores the touch and handles cancelling; moves and ends do nothing until a
 * subclass overrides them and calls setState().
 */
#include "ui/GestureRecognizer.h"

#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

bool GestureRecognizer::connectAction(const std::string& event, Action action) {
    if (event != "action") return false;
    addTarget([action = std::move(action)](GestureRecognizer& sender) { action(sender); });
    return true;
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling during a gesture calls the handlers once more, with Cancelled.
    if (!enabled && isActive()) setState(GestureState::Cancelled);
}

gfx::Point GestureRecognizer::locationInView(const View* view) const {
    return touch_ ? touch_->locationInView(view) : gfx::Point();
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (!touches.empty()) touch_ = touches.front();
}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (isActive()) setState(GestureState::Cancelled);
    else setState(GestureState::Failed);
}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    touch_.reset();
}

bool GestureRecognizer::isActive() const { return state_ == GestureState::Began || state_ == GestureState::Changed; }

void GestureRecognizer::setState(GestureState state) {
    // Worked out before state_ is overwritten, so Possible to Ended tells the window, but Began to
    // Ended does not tell it twice.
    bool first = !hasRecognized() && (state == GestureState::Began || state == GestureState::Ended);
    state_ = state;
    if (first) {
        if (auto v = view())
            if (auto w = v->window()) w->gestureRecognized(*this);
    }
    if (state == GestureState::Possible || state == GestureState::Failed) return;
    // Iterates over a copy, since a handler may call addTarget() and reallocate handlers_.
    auto handlers = handlers_;
    for (auto& handler : handlers) handler(*this);
}

}  // namespace ui
