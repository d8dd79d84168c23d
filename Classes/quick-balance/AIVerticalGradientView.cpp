/*
 * Paints a linear gradient down the middle axis over the full bounds, whatever part is asked for;
 * the clear, non-opaque background lets views beneath show through translucent colors.
 */
#include "quick-balance/AIVerticalGradientView.h"

#include "gfx/Context.h"
#include "gfx/Gradient.h"

AIVerticalGradientView::AIVerticalGradientView(std::vector<gfx::Color> colors, std::vector<double> locations)
    : colors_(std::move(colors)), locations_(std::move(locations)) {
    setUserInteractionEnabled(false);
    setBackgroundColor(gfx::Color::clear());
    setOpaque(false);
}

void AIVerticalGradientView::drawRect(gfx::Context& context, const gfx::Rect&) {
    gfx::Rect area = bounds();
    context.drawLinearGradient(gfx::Gradient(colors_, locations_), {area.midX(), area.minY()}, {area.midX(), area.maxY()});
}
