#pragma once

#include <string>
#include <vector>

#include "gfx/Color.h"
#include "ui/View.h"

// Fills its bounds with a gradient from top to bottom; it takes no touches.
class AIVerticalGradientView : public ui::View {
public:
    AIVerticalGradientView(std::vector<gfx::Color> colors, std::vector<double> locations);

    std::string className() const override { return "AIVerticalGradientView"; }
    const std::vector<gfx::Color>& colors() const { return colors_; }
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    std::vector<gfx::Color> colors_;
    std::vector<double> locations_;
};
