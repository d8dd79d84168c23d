/*
 * Checks the arithmetic and the drawing of graphs and polygon shapes. Nearest points, interpolated
 * values, grid positions and mirrored vertices are compared as numbers. Drawings are rendered to
 * an image at scale 1, so that a pixel position equals a view position, and single pixels are
 * read. Graph space has y growing upward while pixels count downward from the top, which matters
 * when choosing a pixel to test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/AIGraph.h"
#include "shell/AIGraphView.h"
#include "shell/AIShapeView.h"
#include "ui/Renderer.h"

namespace {

// Adds the points in the given order without sorting them; the tests here list them by rising x.
std::shared_ptr<AIGraph> graphOf(std::vector<gfx::Point> points, int style) {
    auto graph = std::make_shared<AIGraph>();
    for (auto p : points) graph->plots().push_back(APShapePoint::pointWithCGPoint(p));
    graph->setDrawStyle(style);
    return graph;
}

TEST(GraphTest, NearestAndInterpolatedPoints) {
    auto graph = graphOf({{0, 0}, {10, 100}, {20, 50}, {30, 50}}, AIGraph::Line);
    // Ties keep the earlier point.
    EXPECT_EQ(graph->pointNearestX(15), gfx::Point(10, 100));
    // 26 is 4 away from 30 and 6 away from 20, so the later point wins.
    EXPECT_EQ(graph->pointNearestX(26), gfx::Point(30, 50));
    // Between the nearest points strictly below and above.
    EXPECT_EQ(graph->valueForX(15), gfx::Point(15, 75));
    // 5 is halfway between (0, 0) and (10, 100), which gives 50. In the same way 15 lies between
    // 100 and 50 and gives 75.
    EXPECT_EQ(graph->valueForX(5), gfx::Point(5, 50));
    // A point on x itself is never taken as a side.
    std::optional<gfx::Point> low, high;
    graph->getLowerPointAndHigherPointNearX(low, high, 10);
    EXPECT_EQ(low, gfx::Point(0, 0));
    EXPECT_EQ(high, gfx::Point(20, 50));
    // Outside the points the nearest stands in.
    EXPECT_EQ(graph->valueForX(40), gfx::Point(30, 50));
    // Columns have no slope between them, so the nearest point is returned whole: 14 is closer to
    // 10 than to 20, and the x of the answer is 10, not 14.
    graph->setDrawStyle(AIGraph::Columns);
    EXPECT_EQ(graph->valueForX(14), gfx::Point(10, 100));
    graph->setDrawStyle(AIGraph::Curve);
    // A curve gives the origin as its value, even though points lie on both sides of 14.
    EXPECT_EQ(graph->valueForX(14), gfx::Point(0, 0));
    EXPECT_EQ(AIGraph::midPointBetweenHigherPointAndLowerPoint({4, 4}, {2, 0}), gfx::Point(3, 2));
    // With equal x there is nothing to interpolate, so the higher point comes back unchanged and
    // not the average (4, 2).
    EXPECT_EQ(AIGraph::midPointBetweenHigherPointAndLowerPoint({4, 4}, {4, 0}), gfx::Point(4, 4));
}

TEST(GraphTest, GridLinesStartTruncatedAndAlwaysMoveOn) {
    using Lines = std::vector<double>;
    // The arguments are start, end and spacing. The start 2.7 becomes 2, the lines fall on whole
    // numbers despite the spacing of 1.5, and the end 6 is left out. With a spacing of 0.5, whole
    // numbers would stand still, so the halves are kept.
    EXPECT_EQ(AIGraphView::gridLinePositions(2.7, 6, 1.5), (Lines{2, 3, 4, 5}));
    EXPECT_EQ(AIGraphView::gridLinePositions(0, 2, 0.5), (Lines{0, 0.5, 1, 1.5}));
    // A spacing of zero gives no lines, where stepping by it would never reach the end.
    EXPECT_TRUE(AIGraphView::gridLinePositions(0, 10, 0).empty());
    EXPECT_TRUE(AIGraphView::gridLinePositions(10, 10, 1).empty());
    // A length of zero cannot be divided by, so the scale falls back to 1. Otherwise it is target
    // over source: 100 / 50 = 2.
    EXPECT_EQ(AIGraphView::getScaleToConvertLengthToLength(0, 100), 1);
    EXPECT_EQ(AIGraphView::getScaleToConvertLengthToLength(50, 100), 2);
}

TEST(GraphTest, DrawsTheGridAndALineSeriesWhereThePointsAre) {
    auto view = std::make_shared<AIGraphView>(gfx::Rect(0, 0, 100, 100));
    view->setBackgroundColor(gfx::Color::white());
    // Ten units across 100 pixels make 10 pixels a unit, so x = 5 falls on pixel column 50.
    view->setXGridMaximum(10);
    view->setYGridMaximum(10);
    view->setXGridLineSpacing(5);
    view->setYGridLineSpacing(0);
    view->setLineWidth(0.2f);
    view->setLineStyle(AIGraphView::NoGrid);
    auto graph = graphOf({{2, 2}, {8, 8}}, AIGraph::Line);
    graph->setColor(gfx::Color::red());
    graph->setLineWidth(0.3f);
    view->addGraph(graph);
    // A null graph is ignored, so the count stays at one.
    view->addGraph(nullptr);
    EXPECT_EQ(view->graphs()->size(), 1u);

    auto plain = ui::Renderer::renderToImage(*view, 1);
    // The series' diagonal, y growing upward: (5, 5) in graph space is the view's middle.
    EXPECT_GT(plain->pixel(50, 50).r, 200);
    // Green is the channel that tells the line from the background: red and white both have full
    // red, but only the line lowers the green.
    EXPECT_LT(plain->pixel(50, 50).g, 150);
    // No grid with style 0, whatever the spacing.
    EXPECT_EQ(plain->pixel(50, 10).g, 255);
    view->setLineStyle(AIGraphView::Solid);
    auto grid = ui::Renderer::renderToImage(*view, 1);
    EXPECT_LT(grid->pixel(50, 10).g, 200);   // the vertical line at x = 5
    EXPECT_EQ(grid->pixel(25, 10).g, 255);   // nothing between lines, no horizontal lines
    view->removeGraphAtIndex(0);
    EXPECT_TRUE(view->graphs()->empty());
}

TEST(GraphTest, GradientFillCoversTheAreaBelowTheSeries) {
    auto view = std::make_shared<AIGraphView>(gfx::Rect(0, 0, 100, 100));
    view->setXGridMaximum(100);
    view->setYGridMaximum(100);
    auto graph = graphOf({{10, 80}, {90, 80}}, AIGraph::Line);
    graph->setFillStyle(AIGraph::Gradient);
    graph->setColor(gfx::Color::blue());
    // Both ends of the gradient have the same colour, so the result does not depend on where in
    // the fill the pixel is read.
    graph->setSecondColor(gfx::Color::blue());
    graph->setLineWidth(1);
    view->addGraph(graph);
    auto image = ui::Renderer::renderToImage(*view, 1);
    // The series lies at y = 80, which is 20 pixels from the top. Row 50 is therefore under it and
    // row 10 above it, and the latter stays transparent because no background was set.
    EXPECT_GT(image->pixel(50, 50).b, 200);  // below the line
    EXPECT_EQ(image->pixel(50, 10).a, 0);    // above it
}

TEST(ShapeTest, VerticesAreMirroredThroughTheCentreAndFilled) {
    auto shape = std::make_shared<APShape>();
    // Removing from a shape without vertices does nothing, and the list stays absent instead of
    // becoming an empty one.
    shape->removeVertexAtIndex(0);
    EXPECT_FALSE(shape->vertices().has_value());
    shape->addVertex({0.5, 0});
    shape->addVertex({0, 0.5});
    AIShapeView view(gfx::Rect(0, 0, 100, 60));
    view.setShape(shape);
    auto points = view.transformedVertices();
    ASSERT_EQ(points.size(), 2u);
    // The centre is (50, 30) and the scale is 60, the view's shorter side. Each vertex is
    // subtracted from the centre: 50 - 0.5 * 60 = 20 across for the first, and 30 - 0.5 * 60 = 0
    // down for the second.
    EXPECT_EQ(points[0], gfx::Point(20, 30));
    EXPECT_EQ(points[1], gfx::Point(50, 0));

    // A highlighted view without a highlighted colour keeps the normal colour.
    auto square = std::make_shared<APShape>();
    // Scaled by 50, this square reaches 20 pixels out from the centre on each side, so pixel (25,
    // 25) is well inside it.
    for (auto p : {gfx::Point{-0.4, -0.4}, gfx::Point{0.4, -0.4}, gfx::Point{0.4, 0.4}, gfx::Point{-0.4, 0.4}})
        square->addVertex(p);
    square->setColor(gfx::Color::red());
    auto control = std::make_shared<AIShapeView>(gfx::Rect(0, 0, 50, 50));
    control->setShape(square);
    control->setHighlighted(true);
    EXPECT_EQ(ui::Renderer::renderToImage(*control, 1)->pixel(25, 25).r, 255);
    // The colour is changed on the shape after the view received it, and the next rendering must
    // already use it.
    square->setHighlightedColor(gfx::Color::blue());
    EXPECT_EQ(ui::Renderer::renderToImage(*control, 1)->pixel(25, 25).b, 255);
    // A shape without vertices draws nothing at all, so the centre pixel is transparent.
    control->setShape(std::make_shared<APShape>());
    EXPECT_EQ(ui::Renderer::renderToImage(*control, 1)->pixel(25, 25).a, 0);
}

}  // namespace
