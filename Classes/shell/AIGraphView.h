#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shell/AIGraph.h"
#include "ui/View.h"

// A background grid and any number of series, in the coordinate space the grid's minimum and
// maximum give: the minimum at the left and bottom edges, the maximum at the right and top.
class AIGraphView : public ui::View {
public:
    enum LineStyle { NoGrid = 0, Solid = 1, Dotted = 2, Dashed = 3 };

    AIGraphView() = default;
    explicit AIGraphView(const gfx::Rect& frame) : ui::View(frame) {}

    std::string className() const override { return "AIGraphView"; }

    float xGridMinimum() const { return xGridMinimum_; }
    void setXGridMinimum(float value) { xGridMinimum_ = value; setNeedsDisplay(); }
    float yGridMinimum() const { return yGridMinimum_; }
    void setYGridMinimum(float value) { yGridMinimum_ = value; setNeedsDisplay(); }
    float xGridMaximum() const { return xGridMaximum_; }
    void setXGridMaximum(float value) { xGridMaximum_ = value; setNeedsDisplay(); }
    float yGridMaximum() const { return yGridMaximum_; }
    void setYGridMaximum(float value) { yGridMaximum_ = value; setNeedsDisplay(); }
    float xGridLineSpacing() const { return xGridLineSpacing_; }
    void setXGridLineSpacing(float value) { xGridLineSpacing_ = value; setNeedsDisplay(); }
    float yGridLineSpacing() const { return yGridLineSpacing_; }
    void setYGridLineSpacing(float value) { yGridLineSpacing_ = value; setNeedsDisplay(); }
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float value) { lineWidth_ = value; setNeedsDisplay(); }
    int lineStyle() const { return lineStyle_; }
    void setLineStyle(int style) { lineStyle_ = style; setNeedsDisplay(); }

    // The list exists from the first graph on.
    const std::optional<std::vector<std::shared_ptr<AIGraph>>>& graphs() const { return graphs_; }
    void addGraph(const std::shared_ptr<AIGraph>& graph);
    void removeGraphs();
    void removeGraph(const std::shared_ptr<AIGraph>& graph);
    void removeGraphAtIndex(int index);

    gfx::Point translatePointToGraphViewCoorinateSystem(gfx::Point point) const;
    // Where grid lines go from a minimum to a maximum: from the truncated minimum, each step
    // truncated, and the exact step whenever truncation would not move on.
    static std::vector<double> gridLinePositions(double minimum, double maximum, double spacing);
    // view / range, or 1 when either is not above 0.
    static double getScaleToConvertLengthToLength(double range, double length);

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    void translateToQuartzCoordinateSpace(gfx::Context& context) const;
    void drawGrid(gfx::Context& context) const;
    void drawGraph(gfx::Context& context, const AIGraph& graph) const;
    void drawBezierCurveFromGraph(gfx::Context& context, const AIGraph& graph) const;
    void commitDrawingGraph(gfx::Context& context, const AIGraph& graph) const;
    void drawGradientForGraph(gfx::Context& context, const AIGraph& graph) const;
    static double highestYValueForGraph(const AIGraph& graph);

    float xGridMinimum_ = 0, yGridMinimum_ = 0, xGridMaximum_ = 0, yGridMaximum_ = 0;
    float xGridLineSpacing_ = 0, yGridLineSpacing_ = 0;
    float lineWidth_ = 0;
    int lineStyle_ = 0;
    std::optional<std::vector<std::shared_ptr<AIGraph>>> graphs_;
};
