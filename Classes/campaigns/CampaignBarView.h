#pragma once

#include "gfx/Color.h"
#include "ui/View.h"

// One bar of an account card: a vertical gradient in a rectangle with one rounded corner on
// its right side.
class CampaignBarView : public ui::View {
public:
    enum class RoundedCorner { TopRight, BottomRight };
    static constexpr double kCornerRadius = 2;

    CampaignBarView(const gfx::Rect& frame, gfx::Color top, gfx::Color bottom, RoundedCorner corner);

    std::string className() const override { return "CampaignBarView"; }
    const gfx::Color& topColor() const { return top_; }
    const gfx::Color& bottomColor() const { return bottom_; }
    RoundedCorner roundedCorner() const { return corner_; }

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    void addOutline(gfx::Context& context) const;

    gfx::Color top_;
    gfx::Color bottom_;
    RoundedCorner corner_;
};
