#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Point.h"
#include "shell/APShapePoint.h"

// One data series of a graph view: its points in drawing order and how they are drawn.
class AIGraph {
public:
    enum DrawStyle { Columns = 0, Curve = 1, Line = 2 };
    enum FillStyle { Stroke = 0, Gradient = 1 };

    std::vector<std::shared_ptr<APShapePoint>>& plots() { return plots_; }
    const std::vector<std::shared_ptr<APShapePoint>>& plots() const { return plots_; }
    void setPlots(std::vector<std::shared_ptr<APShapePoint>> plots) { plots_ = std::move(plots); }
    // 0 columns, 1 smoothed curve, 2 line chart; any other value draws columns.
    int drawStyle() const { return drawStyle_; }
    void setDrawStyle(int style) { drawStyle_ = style; }
    // 1 fills the area below the series with a gradient; any other value strokes it.
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    const std::optional<gfx::Color>& color() const { return color_; }
    void setColor(std::optional<gfx::Color> color) { color_ = std::move(color); }
    const std::optional<gfx::Color>& secondColor() const { return secondColor_; }
    void setSecondColor(std::optional<gfx::Color> color) { secondColor_ = std::move(color); }
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }

    // Columns: the nearest point; line chart: the interpolated point; otherwise (0, 0).
    gfx::Point valueForX(int x) const;
    // The point whose x is nearest; ties keep the earlier point. (0, 0) without points.
    gfx::Point pointNearestX(int x) const;
    // The nearest points strictly below and strictly above x; nullopt for a side without one.
    void getLowerPointAndHigherPointNearX(std::optional<gfx::Point>& lower, std::optional<gfx::Point>& higher,
                                          int x) const;
    // Interpolates between the nearest points on each side; with a side missing, the nearest point.
    gfx::Point pointForXvalueInLinearGraph(int x) const;
    // The midpoint; the higher point itself when both share their x.
    static gfx::Point midPointBetweenHigherPointAndLowerPoint(gfx::Point higher, gfx::Point lower);

    static float distanceBetweenValueAndSecondValue(float value, float second);
    static bool isValueCloserToValueThanValue(float target, float candidate, float best);

private:
    std::vector<std::shared_ptr<APShapePoint>> plots_;
    int drawStyle_ = 0;
    int fillStyle_ = 0;
    std::optional<gfx::Color> color_;
    std::optional<gfx::Color> secondColor_;
    float lineWidth_ = 0;
};
