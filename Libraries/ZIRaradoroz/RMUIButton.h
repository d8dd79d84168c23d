#pragma once

#include "ui/Button.h"

// The framework's button; a class that interface files can name.
class RMUIButton : public ui::Button {
public:
    RMUIButton() = default;
    explicit RMUIButton(const gfx::Rect& frame) { setFrame(frame); }
    std::string className() const override { return "RMUIButton"; }
};
