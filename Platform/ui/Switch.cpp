/*
 * Draws and toggles a switch of fixed size. A finished touch goes through the base control first,
 * then flips the value and sends ValueChanged; setOn alone changes the value without sending
 * anything. The setters report each change to DisplayState, and drawRect works out track and knob
 * from the current value.
 */
#include "ui/Switch.h"

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

Switch::Switch() : Switch(gfx::Rect(0, 0, Style::kSwitchWidth, Style::kSwitchHeight)) {}

// A switch keeps its own size whatever frame it is given, as the platform's does.
Switch::Switch(const gfx::Rect& frame)
    : Control(gfx::Rect(frame.x(), frame.y(), Style::kSwitchWidth, Style::kSwitchHeight)) {}

void Switch::setOn(bool on, bool) {
    on_ = on;
    DisplayState::noteChange();
}

gfx::Color Switch::onTintColor() const { return onTint_.value_or(Style::switchOn()); }

// An empty optional brings back the standard colour, as onTintColor() falls back to it.
void Switch::setOnTintColor(std::optional<gfx::Color> color) {
    onTint_ = color;
    DisplayState::noteChange();
}

void Switch::setThumbTintColor(std::optional<gfx::Color> color) {
    thumbTint_ = color;
    DisplayState::noteChange();
}

gfx::Size Switch::sizeThatFits(gfx::Size) const { return {Style::kSwitchWidth, Style::kSwitchHeight}; }

void Switch::touchesEnded(const TouchSet& touches, const Event& event) {
    // Read before the base class handles the end of the touch, which may clear the tracking state.
    bool tracking = isTracking();
    bool inside = !touches.empty() &&
                  bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(touches.front()->locationInView(this));
    Control::touchesEnded(touches, event);
    if (!tracking || !inside) return;
    // The value changes before the action is sent, so a receiver that asks isOn() gets the new
    // state.
    setOn(!on_, true);
    sendActionsForControlEvents(ValueChanged);
}

void Switch::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    double h = std::min(rect.height(), Style::kSwitchHeight);
    gfx::Rect track(rect.x(), rect.y() + (rect.height() - h) / 2, std::min(rect.width(), Style::kSwitchWidth), h);
    context.saveState();
    if (!isEnabled()) context.setAlpha(context.alpha() * 0.5);
    context.setFillColor(on_ ? onTintColor() : Style::track());
    context.beginPath();
    context.addRoundedRect(track, h / 2);
    context.fillPath();
    double knob = h - 4;
    // With a track 51 by 31 at x 0 the knob is 27 wide and sits at 2 when off and at 51 - 27 - 2 =
    // 22 when on.
    double x = on_ ? track.maxX() - knob - 2 : track.x() + 2;
    gfx::Rect thumb(x, track.y() + 2, knob, knob);
    context.setFillColor(gfx::Color::fromWhite(0, 0.15));
    // A faint dark copy one point lower, drawn before the knob, serves as its shadow.
    context.fillEllipse(thumb.offsetBy(0, 1));
    context.setFillColor(thumbTint_.value_or(isHighlighted() ? gfx::Color::fromWhite(0.95) : gfx::Color::white()));
    context.fillEllipse(thumb);
    context.restoreState();
}

core::Result<void> Switch::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "on") return V::apply(V::boolean(value), name, [&](auto b) { setOn(b); });
    if (name == "onTintColor") return V::apply(V::color(value), name, [&](auto c) { setOnTintColor(c); });
    if (name == "thumbTintColor") return V::apply(V::color(value), name, [&](auto c) { setThumbTintColor(c); });
    return Control::setProperty(name, value);
}

}  // namespace ui
