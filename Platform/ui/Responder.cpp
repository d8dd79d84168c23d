/*
 * Tracks the one first responder and hands unhandled touches along the chain. The current
 * responder is held in a single weak reference shared by all responders, and becoming first has to
 * pass through the old one's resignation. Touch methods call the same method on nextResponder(),
 * and the touch is dropped where the chain ends.
 */
#include "ui/Responder.h"

#include "core/MainThread.h"

namespace ui {

Responder::Responder() { SOLVRA_ASSERT_MAIN_THREAD(); }

namespace {
std::weak_ptr<Responder>& currentFirstResponder() {
    // Weak, so being first does not keep a responder alive; once it is destroyed, there is simply
    // no first responder.
    static std::weak_ptr<Responder> first;
    return first;
}
}  // namespace

std::shared_ptr<Responder> Responder::sharedResponder() const {
    // Null while no shared_ptr owns the object, as during construction, and becomeFirstResponder
    // then fails.
    auto self = std::const_pointer_cast<core::Object>(weak_from_this().lock());
    return std::static_pointer_cast<Responder>(self);
}

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedResponder();
    if (!self) return false;
    // Asked last, after this responder's own checks, so that a failed attempt does not take the
    // role from the current one.
    if (auto current = firstResponder(); current && !current->resignFirstResponder()) return false;
    currentFirstResponder() = self;
    return true;
}

bool Responder::resignFirstResponder() {
    // Not being first counts as success.
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    currentFirstResponder().reset();
    return true;
}

bool Responder::isFirstResponder() const {
    auto first = currentFirstResponder().lock();
    return first && first.get() == this;
}

std::shared_ptr<Responder> Responder::firstResponder() { return currentFirstResponder().lock(); }

void Responder::resetFirstResponder() { currentFirstResponder().reset(); }

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace ui
