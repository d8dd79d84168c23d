/*
 * Declares the event and state bit masks and the base class for views that respond to touches.
 * Registered handlers are kept with the mask of events they want, and sending an event compares
 * masks. Subclasses can override the state setters to refresh their look, and read the combined
 * flags through state().
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

// Each event is one bit, so several can be registered for or sent together. AllTouchEvents covers
// bits 0 to 11, which leaves out ValueChanged at bit 12 and the editing events above it.
enum ControlEvent : std::uint32_t {
    TouchDown = 1 << 0,
    TouchDownRepeat = 1 << 1,
    TouchDragInside = 1 << 2,
    TouchDragOutside = 1 << 3,
    TouchDragEnter = 1 << 4,
    TouchDragExit = 1 << 5,
    TouchUpInside = 1 << 6,
    TouchUpOutside = 1 << 7,
    TouchCancel = 1 << 8,
    ValueChanged = 1 << 12,
    EditingDidBegin = 1 << 16,
    EditingChanged = 1 << 17,
    EditingDidEnd = 1 << 18,
    EditingDidEndOnExit = 1 << 19,
    AllTouchEvents = 0x0FFF,
    AllEvents = 0xFFFFFFFF,
};

// Normal is the absence of the other bits, so it must be compared with ==; masking with it always
// gives 0.
enum ControlState : std::uint32_t {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

// A view that turns touches into control events (touch down, drags, touch up inside or
// outside) and sends them to the actions registered for them.
class Control : public View {
public:
    using Handler = std::function<void(Control& sender)>;
    // How far outside its bounds a touch still counts as inside.
    static constexpr double kTouchSlop = 70;

    Control() = default;
    explicit Control(const gfx::Rect& frame) : View(frame) {}

    std::string className() const override { return "Control"; }

    void addAction(std::uint32_t events, Handler handler);
    void removeAllActions() { actions_.clear(); }
    void sendActionsForControlEvents(std::uint32_t events);

    bool isEnabled() const { return enabled_; }
    // Virtual because a subclass such as Button shows its state and must react when it changes.
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isTracking() const { return tracking_; }
    std::uint32_t state() const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    // Event names in interface files: "touchDown", "touchUpInside", "valueChanged", ...
    static std::uint32_t eventNamed(const std::string& name);
    bool sendsEvent(const std::string& event) const override { return eventNamed(event) != 0; }
    // Returns false, registering nothing, for an unknown event name or an empty action.
    bool connectAction(const std::string& event, Action action) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    bool isInside(const Touch& touch) const;

    struct Registered {
        std::uint32_t events;
        Handler handler;
    };
    // Handlers run in the order they were added, and adding the same one twice calls it twice.
    std::vector<Registered> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    // True from an accepted touch down until the touch ends or is cancelled.
    bool tracking_ = false;
    // Where the last touch was, kept to detect crossings; it means something only while tracking_
    // is true.
    bool wasInside_ = false;
};

}  // namespace ui
