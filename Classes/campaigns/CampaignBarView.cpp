/*
 * Paints the bar by clipping to its outline and drawing the gradient over the full height, so the
 * clip alone shapes the rounded corner.
 */
#include "campaigns/CampaignBarView.h"

#include "gfx/Context.h"
#include "gfx/Gradient.h"

CampaignBarView::CampaignBarView(const gfx::Rect& frame, gfx::Color top, gfx::Color bottom, RoundedCorner corner)
    : ui::View(frame), top_(top), bottom_(bottom), corner_(corner) {
    setBackgroundColor(gfx::Color::clear());
    // Together with the clear background, this lets what lies behind show through at the cut
    // corner.
    setOpaque(false);
}

// Runs clockwise from the top left; each arc call also draws the straight edge leading to it.
void CampaignBarView::addOutline(gfx::Context& context) const {
    const double w = bounds().width(), h = bounds().height(), r = kCornerRadius;
    context.beginPath();
    context.moveTo({0, 0});
    if (corner_ == RoundedCorner::TopRight) {
        context.addArcToPoint({w, 0}, {w, h}, r);
        context.lineTo({w, h});
    } else {
        context.lineTo({w, 0});
        context.addArcToPoint({w, h}, {0, h}, r);
    }
    context.lineTo({0, h});
    context.closePath();
}

void CampaignBarView::drawRect(gfx::Context& context, const gfx::Rect&) {
    // Saved and restored so the clip does not affect later drawing.
    context.saveState();
    addOutline(context);
    context.clip();
    context.drawLinearGradient(gfx::Gradient({top_, bottom_}, {0, 1}), {0, 0}, {0, bounds().height()});
    context.restoreState();
}
