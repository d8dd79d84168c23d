/*
 * Finds the point of a series that belongs to a given x, either the nearest one or one
 * interpolated between two neighbours, as the draw style decides. The searches go through all
 * points, so the series need not be sorted by x.
 */
#include "shell/AIGraph.h"

#include <cmath>

gfx::Point AIGraph::valueForX(int x) const {
    switch (drawStyle_) {
    case Columns: return pointNearestX(x);
    case Line: return pointForXvalueInLinearGraph(x);
    // Curve ends here too, along with unknown styles.
    default: return {0, 0};
    }
}

float AIGraph::distanceBetweenValueAndSecondValue(float value, float second) { return std::fabs(value - second); }

bool AIGraph::isValueCloserToValueThanValue(float target, float candidate, float best) {
    return distanceBetweenValueAndSecondValue(target, candidate) < distanceBetweenValueAndSecondValue(target, best);
}

gfx::Point AIGraph::pointNearestX(int x) const {
    if (plots_.empty()) return {0, 0};
    auto best = plots_.front();
    for (const auto& point : plots_)
        if (isValueCloserToValueThanValue(static_cast<float>(x), point->x(), best->x())) best = point;
    return best->cgPoint();
}

void AIGraph::getLowerPointAndHigherPointNearX(std::optional<gfx::Point>& lower, std::optional<gfx::Point>& higher,
                                               int x) const {
    lower.reset();
    higher.reset();
    // The first pass takes any point on each side, the second narrows them. For x 5 and points at
    // 1, 9, 4 and 6, it goes from 1 and 9 to 4 and 6.
    for (const auto& point : plots_) {
        if (!higher && point->x() > x) higher = point->cgPoint();
        if (!lower && point->x() < x) lower = point->cgPoint();
    }
    // The second pass reads both optionals, so both must be set by then.
    if (!lower || !higher) return;
    for (const auto& point : plots_) {
        if (point->x() < x && point->x() > lower->x) lower = point->cgPoint();
        if (point->x() > x && point->x() < higher->x) higher = point->cgPoint();
    }
}

gfx::Point AIGraph::pointForXvalueInLinearGraph(int x) const {
    std::optional<gfx::Point> low, high;
    getLowerPointAndHigherPointNearX(low, high, x);
    if (!low || !high) return pointNearestX(x);
    // low lies strictly below x and high strictly above, so the divisor is never 0. Between (2,
    // 10) and (6, 30), x 3 gives f 0.25 and the point (3, 15).
    double f = (x - low->x) / (high->x - low->x);
    return {low->x + (high->x - low->x) * f, low->y + f * (high->y - low->y)};
}

gfx::Point AIGraph::midPointBetweenHigherPointAndLowerPoint(gfx::Point higher, gfx::Point lower) {
    if (higher.x == lower.x) return higher;
    return {(higher.x + lower.x) / 2, (higher.y + lower.y) / 2};
}
