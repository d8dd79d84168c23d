#include "AIMapPageCurlView.h"

#include <cmath>
#include <utility>

#include "gfx/Context.h"
#include "gfx/Gradient.h"

AIMapPageCurlView::AIMapPageCurlView(const gfx::Rect& frame, std::shared_ptr<gfx::Image> page)
    : ui::View(frame), page_(std::move(page)) {
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
}

void AIMapPageCurlView::drawRect(gfx::Context& context, const gfx::Rect&) {
    const double width = bounds().width();
    const double height = bounds().height();
    const gfx::Point foldLeft{0, height * kFoldLeft};
    const gfx::Point foldRight{width, height * kFoldRight};
    const double depth = height * kBackDepth;
    // The back's lower edge: deepest right of the middle, back up to the fold at the left.
    const auto backEdge = [&](gfx::Context& path, double drop) {
        path.moveTo(foldLeft);
        path.lineTo(foldRight);
        path.lineTo({width, foldRight.y + depth * 0.55 + drop});
        path.addCurveTo({width * 0.62, foldRight.y + depth + drop}, {width * 0.22, foldLeft.y + depth * 0.75 + drop},
                        {0, foldLeft.y + depth * 0.15 + drop});
        path.closePath();
    };

    // The curled page above the fold.
    context.saveState();
    context.beginPath();
    context.moveTo({0, 0});
    context.lineTo({width, 0});
    context.lineTo(foldRight);
    context.lineTo(foldLeft);
    context.closePath();
    context.clip();
    if (page_) {
        context.drawImage(*page_, bounds());
    } else {
        context.setFillColor(gfx::Color::fromRGB255(232, 228, 220));
        context.fillRect(bounds());
    }
    context.restoreState();

    // The back's shadow on the page beneath, then the back, light at the fold.
    context.beginPath();
    backEdge(context, 5);
    context.setFillColor(gfx::Color(0, 0, 0, 0.22));
    context.fillPath();
    context.saveState();
    context.beginPath();
    backEdge(context, 0);
    context.clip();
    gfx::Gradient paper({gfx::Color::fromRGB255(252, 251, 248), gfx::Color::fromRGB255(226, 223, 216),
                         gfx::Color::fromRGB255(188, 184, 176)},
                        {0, 0.55, 1});
    // Across the fold: from its middle, square to it, as deep as the back.
    const double run = foldRight.x - foldLeft.x;
    const double rise = foldRight.y - foldLeft.y;
    const double length = std::hypot(run, rise);
    const gfx::Point middle{(foldLeft.x + foldRight.x) / 2, (foldLeft.y + foldRight.y) / 2};
    context.drawLinearGradient(paper, middle, {middle.x - rise / length * depth, middle.y + run / length * depth},
                               {true, true});
    context.restoreState();
    // The fold itself.
    context.beginPath();
    context.moveTo(foldLeft);
    context.lineTo(foldRight);
    context.setStrokeColor(gfx::Color(0, 0, 0, 0.35));
    context.setLineWidth(1);
    context.strokePath();
}
