/*
 * Fills a polygon scaled to the view's shorter side and turned about its centre.
 * transformedVertices computes the outline anew for each draw, so a change of shape or highlight
 * needs only a redraw.
 */
#include "shell/AIShapeView.h"

#include <algorithm>
#include <cmath>

void AIShapeView::setShape(std::shared_ptr<APShape> shape) {
    shape_ = std::move(shape);
    setNeedsDisplay();
}

std::vector<gfx::Point> AIShapeView::transformedVertices() const {
    std::vector<gfx::Point> points;
    if (!shape_ || !shape_->vertices()) return points;
    gfx::Rect f = frame();
    double cx = std::trunc(f.width() / 2);
    double cy = std::trunc(f.height() / 2);
    // In a 100 × 60 view the centre is (50, 30) and the scale -60, so the unrotated vertex (0.5,
    // 0.5) lands on (20, 0). The rotation is in radians.
    double s = -std::trunc(std::min(f.width(), f.height()));
    double c = std::cos(static_cast<double>(shape_->rotation()));
    double n = std::sin(static_cast<double>(shape_->rotation()));
    for (const auto& vertex : *shape_->vertices()) {
        double vx = vertex->x();
        double vy = vertex->y();
        float x = static_cast<float>(cx + (s * vx * c - s * vy * n));
        float y = static_cast<float>(cy + (s * vx * n + s * vy * c));
        points.push_back({x, y});
    }
    return points;
}

void AIShapeView::setHighlighted(bool highlighted) {
    ui::Control::setHighlighted(highlighted);
    if (shape_ && shape_->highlightedColor()) setNeedsDisplay();
}

void AIShapeView::drawRect(gfx::Context& context, const gfx::Rect&) {
    auto points = transformedVertices();
    // This also covers a missing shape, so shape_ can be dereferenced below.
    if (points.empty()) return;
    std::optional<gfx::Color> fill = shape_->color();
    if (isHighlighted() && shape_->highlightedColor()) fill = shape_->highlightedColor();
    if (!fill) return;
    context.beginPath();
    // Starting at the last vertex makes the first lineTo draw the closing edge.
    context.moveTo(points.back());
    for (const auto& point : points) context.lineTo(point);
    context.closePath();
    context.setFillColor(*fill);
    context.fillPath();
}
