/*
 * Turns a touch sequence into control events and calls the handlers whose masks match. A touch
 * down on an enabled control starts tracking; moves, the end and cancellation do nothing unless
 * tracking is on. Each step updates the highlight before it sends its events, so handlers see the
 * new state. The setters also tell DisplayState that something changed. Interface files reach the
 * same code by event and property names.
 */
#include "ui/Control.h"

#include <map>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

void Control::addAction(std::uint32_t events, Handler handler) {
    // An empty handler is dropped here because calling an empty std::function throws.
    if (handler) actions_.push_back({events, std::move(handler)});
}

void Control::sendActionsForControlEvents(std::uint32_t events) {
    auto actions = actions_;  // a handler may add or remove actions
    // Holds a reference for the whole loop, since a handler may release the last other owner of
    // this control.
    auto keepAlive = sharedView();
    // A handler runs once per send however many of its bits match: one registered for TouchDown |
    // TouchDownRepeat gets a single call on a double tap.
    for (const auto& registered : actions)
        if (registered.events & events) registered.handler(*this);
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    DisplayState::noteChange();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    DisplayState::noteChange();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    DisplayState::noteChange();
}

// The flags combine, so a selected control under a finger gives 1 | 4 = 5, not one of the named
// states.
std::uint32_t Control::state() const {
    std::uint32_t s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

bool Control::isInside(const Touch& touch) const {
    gfx::Point p = touch.locationInView(this);
    // Negative insets enlarge the rectangle: a 100 by 40 control accepts touches over 240 by 180.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(p);
}

void Control::touchesBegan(const TouchSet& touches, const Event&) {
    if (!enabled_ || touches.empty()) return;
    tracking_ = true;
    // The starting touch counts as inside without a test, so a first move beyond the slop reports
    // an exit.
    wasInside_ = true;
    setHighlighted(true);
    std::uint32_t events = TouchDown;
    if (touches.front()->tapCount() > 1) events |= TouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const TouchSet& touches, const Event&) {
    if (!tracking_ || touches.empty()) return;
    bool inside = isInside(*touches.front());
    std::uint32_t events = inside ? TouchDragInside : TouchDragOutside;
    // Crossing the edge adds to the drag event rather than replacing it: leaving sends
    // TouchDragOutside | TouchDragExit in one call.
    if (inside != wasInside_) events |= inside ? TouchDragEnter : TouchDragExit;
    wasInside_ = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event&) {
    if (!tracking_ || touches.empty()) return;
    // Cleared before the actions go out, so a handler that asks isTracking() gets false.
    tracking_ = false;
    bool inside = isInside(*touches.front());
    setHighlighted(false);
    sendActionsForControlEvents(inside ? TouchUpInside : TouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(TouchCancel);
}

// Returns 0 for an unknown name; no real event has that value, so callers use it as the failure
// result.
std::uint32_t Control::eventNamed(const std::string& name) {
    static const std::map<std::string, std::uint32_t> names = {
        {"touchDown", TouchDown},           {"touchDownRepeat", TouchDownRepeat},
        {"touchDragInside", TouchDragInside}, {"touchDragOutside", TouchDragOutside},
        {"touchDragEnter", TouchDragEnter}, {"touchDragExit", TouchDragExit},
        {"touchUpInside", TouchUpInside},   {"touchUpOutside", TouchUpOutside},
        {"touchCancel", TouchCancel},       {"valueChanged", ValueChanged},
        {"editingDidBegin", EditingDidBegin}, {"editingChanged", EditingChanged},
        {"editingDidEnd", EditingDidEnd},   {"editingDidEndOnExit", EditingDidEndOnExit},
    };
    auto it = names.find(name);
    return it == names.end() ? 0 : it->second;
}

bool Control::connectAction(const std::string& event, Action action) {
    auto events = eventNamed(event);
    if (!events || !action) return false;
    addAction(events, [action = std::move(action)](Control& sender) { action(sender); });
    return true;
}

core::Result<void> Control::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    // Goes through the virtual setters, so a subclass's override also runs for values from
    // interface files.
    if (name == "enabled") return V::apply(V::boolean(value), name, [&](auto b) { setEnabled(b); });
    if (name == "selected") return V::apply(V::boolean(value), name, [&](auto b) { setSelected(b); });
    if (name == "highlighted") return V::apply(V::boolean(value), name, [&](auto b) { setHighlighted(b); });
    return View::setProperty(name, value);
}

}  // namespace ui
