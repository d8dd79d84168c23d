#pragma once

#include <optional>

#include "ui/Label.h"

// A label that drops its shadow while highlighted.
class AILabel : public ui::Label {
public:
    AILabel() = default;
    explicit AILabel(const gfx::Rect& frame) : ui::Label(frame) {}

    std::string className() const override { return "AILabel"; }

    void setHighlighted(bool highlighted);

private:
    std::optional<std::optional<gfx::Color>> originalShadowColor_;
};
