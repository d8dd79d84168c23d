/*
 * Declares a control that holds a boolean and two optional colours, with its touch handling,
 * drawing and named properties overriding those of Control.
 */
#pragma once

#include <optional>

#include "ui/Control.h"

namespace ui {

// An on/off control. A tap toggles it and sends value changed; setting it in code sends nothing.
class Switch : public Control {
public:
    Switch();
    explicit Switch(const gfx::Rect& frame);

    std::string className() const override { return "Switch"; }

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    // Gives the colour in use, with the default filled in, whereas thumbTintColor() returns the
    // optional itself and is empty when none was set.
    gfx::Color onTintColor() const;
    void setOnTintColor(std::optional<gfx::Color> color);
    const std::optional<gfx::Color>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<gfx::Color> color);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    bool on_ = false;
    // Empty means the default from Style, looked up at the time of drawing.
    std::optional<gfx::Color> onTint_;
    std::optional<gfx::Color> thumbTint_;
};

}  // namespace ui
