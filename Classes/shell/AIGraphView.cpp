/*
 * Draws a grid and then the data series over it, with positions given in graph units. drawRect
 * sets up the flipped and scaled context first, and the drawing methods after it rely on that.
 * Each series becomes one path, which is then either stroked or used as the clip for a gradient.
 * Changing the list of graphs asks for a redraw, but a change made to a graph already in it does
 * not.
 */
#include "shell/AIGraphView.h"

#include <algorithm>
#include <cmath>

#include "gfx/Gradient.h"

void AIGraphView::addGraph(const std::shared_ptr<AIGraph>& graph) {
    if (!graph) return;
    if (!graphs_) graphs_.emplace();
    graphs_->push_back(graph);
    setNeedsDisplay();
}

void AIGraphView::removeGraphs() {
    if (graphs_) graphs_->clear();
    setNeedsDisplay();
}

void AIGraphView::removeGraph(const std::shared_ptr<AIGraph>& graph) {
    // Compares pointers, so a graph added twice is removed twice, while another graph with equal
    // contents stays.
    if (graphs_) std::erase(*graphs_, graph);
    setNeedsDisplay();
}

void AIGraphView::removeGraphAtIndex(int index) {
    // An index outside the list removes nothing.
    if (graphs_ && index >= 0 && index < static_cast<int>(graphs_->size())) graphs_->erase(graphs_->begin() + index);
    setNeedsDisplay();
}

double AIGraphView::getScaleToConvertLengthToLength(double range, double length) {
    // Callers also divide by the result, so it must never be 0. A range of 50 shown over a length
    // of 200 gives 4.
    if (range <= 0 || length <= 0) return 1;
    return length / range;
}

gfx::Point AIGraphView::translatePointToGraphViewCoorinateSystem(gfx::Point point) const {
    double sx = getScaleToConvertLengthToLength(xGridMaximum_ - xGridMinimum_, bounds().width());
    double sy = getScaleToConvertLengthToLength(yGridMaximum_ - yGridMinimum_, bounds().height());
    // With scales of 4 and 2, the point (40, 10) becomes (10, -5): y changes sign because the
    // graph's y axis points up.
    return {point.x / sx, point.y / -sy};
}

std::vector<double> AIGraphView::gridLinePositions(double minimum, double maximum, double spacing) {
    std::vector<double> positions;
    // A spacing of 0 or less would never reach the maximum, so it gives no lines.
    if (spacing <= 0) return positions;
    // The maximum itself is left out. From 0 to 10 with spacing 2.5 the lines are at 0, 2, 4, 6
    // and 8, as each step starts from the truncated position.
    for (double at = std::trunc(minimum); at < maximum;) {
        positions.push_back(at);
        double next = std::trunc(at + spacing);
        // A spacing of 0.5 from 0 truncates back to 0 and would loop forever; the exact step moves
        // on to 0.5 instead.
        at = next > at ? next : at + spacing;
    }
    return positions;
}

void AIGraphView::translateToQuartzCoordinateSpace(gfx::Context& context) const {
    double sx = getScaleToConvertLengthToLength(xGridMaximum_ - xGridMinimum_, bounds().width());
    double sy = getScaleToConvertLengthToLength(yGridMaximum_ - yGridMinimum_, bounds().height());
    // The order matters: the origin goes to the bottom edge, then y is flipped and scaled, so the
    // last shift is in graph units. In a view 100 high with y from 0 to 50, the scale is 2 and y
    // 10 lands at 100 - 20 = 80.
    context.translate(0, bounds().height());
    context.scale(sx, -sy);
    // Graph coordinates from here on: the minimum sits on the left and bottom edges.
    context.translate(-xGridMinimum_, -yGridMinimum_);
}

void AIGraphView::drawRect(gfx::Context& context, const gfx::Rect&) {
    context.saveState();
    context.setShouldAntialias(true);
    translateToQuartzCoordinateSpace(context);
    if (bounds().width() != 0 && bounds().height() != 0) drawGrid(context);
    if (graphs_)
        for (const auto& graph : *graphs_) drawGraph(context, *graph);
    context.restoreState();
}

void AIGraphView::drawGrid(gfx::Context& context) const {
    if (lineStyle_ == NoGrid) return;
    // Keeps the dash pattern and line width of the grid from reaching the graphs drawn next.
    context.saveState();
    if (lineStyle_ == Dotted) context.setLineDash(0, {1, 2});
    if (lineStyle_ == Dashed) context.setLineDash(0, {3, 2});
    context.beginPath();
    for (double x : gridLinePositions(xGridMinimum_, xGridMaximum_, xGridLineSpacing_)) {
        context.moveTo({x, yGridMinimum_});
        context.lineTo({x, yGridMaximum_});
    }
    for (double y : gridLinePositions(yGridMinimum_, yGridMaximum_, yGridLineSpacing_)) {
        context.moveTo({xGridMinimum_, y});
        context.lineTo({xGridMaximum_, y});
    }
    context.setLineWidth(lineWidth_);
    context.strokePath();
    context.restoreState();
}

void AIGraphView::drawGraph(gfx::Context& context, const AIGraph& graph) const {
    const auto& points = graph.plots();
    if (points.empty()) return;
    double w = graph.lineWidth();
    // The outline starts one line width left of the first point and below zero. With a width of 2
    // and a first point (0, 10), it runs from (-2, -2) up to (-2, 10), so with minimums of 0 these
    // edges lie outside the grid.
    context.beginPath();
    // Outline from below the baseline up to the first point ...
    context.moveTo({points.front()->x() - w, -w});
    context.lineTo({points.front()->x() - w, points.front()->y()});
    switch (graph.drawStyle()) {
    case AIGraph::Line:
        for (const auto& point : points) context.lineTo(point->cgPoint());
        break;
    case AIGraph::Curve:
        drawBezierCurveFromGraph(context, graph);
        break;
    default:
        // Each moveTo starts a new subpath, so columns aren't joined to each other, and the
        // closing steps below only run along the last column.
        for (const auto& point : points) {
            context.moveTo({point->x(), 0});
            context.lineTo(point->cgPoint());
        }
        break;
    }
    // ... and from the last point back below the baseline.
    context.lineTo({points.back()->x(), -w});
    context.closePath();
    commitDrawingGraph(context, graph);
}

void AIGraphView::drawBezierCurveFromGraph(gfx::Context& context, const AIGraph& graph) const {
    const auto& points = graph.plots();
    // This is where the outline has just ended, so the curve joins it. Reading the first point is
    // valid because drawGraph returns early on an empty series.
    gfx::Point last{points.front()->x() - graph.lineWidth(), points.front()->y()};
    for (std::size_t i = 0; i < points.size(); ++i) {
        gfx::Point current = points[i]->cgPoint();
        // Stands in for neighbours past the end. For the last two points it puts the second handle
        // level with the point and 10 / 8 = 1.25 to its left.
        gfx::Point aside{current.x + 10, current.y};
        gfx::Point next = i + 1 < points.size() ? points[i + 1]->cgPoint() : aside;
        gfx::Point afterNext = i + 2 < points.size() ? points[i + 2]->cgPoint() : aside;
        // Each handle takes an eighth of the distance between points two apart, which follows the
        // trend across the point between them. For x values 0, 8, 16 and 24, the segment from 0 to
        // 8 gets handles at 2 and 6.
        gfx::Point first{last.x + (next.x - last.x) / 8, last.y + (next.y - last.y) / 8};
        gfx::Point second{current.x - (afterNext.x - current.x) / 8, current.y - (afterNext.y - current.y) / 8};
        // Uneven spacing can make the handles cross, which could bend the curve back on itself.
        // Handles at 6 and 4 both move to 5, each keeping its y.
        if (first.x > second.x) first.x = second.x = (first.x + second.x) / 2;
        context.addCurveTo(first, second, current);
        last = current;
    }
}

void AIGraphView::commitDrawingGraph(gfx::Context& context, const AIGraph& graph) const {
    // A gradient series uses its path up as a clip and gets no stroke.
    if (graph.fillStyle() == AIGraph::Gradient) {
        drawGradientForGraph(context, graph);
        return;
    }
    context.saveState();
    if (graph.color()) context.setStrokeColor(*graph.color());
    context.setLineWidth(graph.lineWidth());
    // An empty pattern gives a solid line, whatever dash the context had before.
    context.setLineDash(0, {});
    context.strokePath();
    context.restoreState();
}

double AIGraphView::highestYValueForGraph(const AIGraph& graph) {
    // Starting from 0 means that a series with only negative values gives 0.
    double highest = 0;
    for (const auto& point : graph.plots()) highest = std::max(highest, static_cast<double>(point->y()));
    return highest;
}

void AIGraphView::drawGradientForGraph(gfx::Context& context, const AIGraph& graph) const {
    auto components = [](const std::optional<gfx::Color>& color, gfx::Color fallback) {
        gfx::Color c = color.value_or(fallback);
        return c.isPattern() ? gfx::Color(0, 0, 0, 0) : c;
    };
    // The second color comes first because the gradient starts at y 0; the main color is reached
    // at the highest point.
    gfx::Gradient gradient({components(graph.secondColor(), gfx::Color::clear()), components(graph.color(), gfx::Color::black())},
                           {0, 1});
    // A clip can only be narrowed, so without this save and the restore below, later graphs would
    // be cut to this one's shape.
    context.saveState();
    context.clip();
    // The gradient runs straight up, so both ends just need the same x.
    double middle = xGridMinimum_ + (xGridMaximum_ - xGridMinimum_) / 2;
    context.drawLinearGradient(gradient, {middle, 0}, {middle, highestYValueForGraph(graph)});
    context.restoreState();
}
