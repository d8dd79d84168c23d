/*
 * Checks the drawing context by painting into small bitmaps and reading pixels back, or by
 * inspecting the path it has built. A test makes a bitmap, draws through its context and then
 * takes an image, which is a snapshot, so the image has to be made after the drawing it should
 * show. Probed pixels mostly lie well inside or outside a shape, where antialiasing cannot change
 * them, and the near() helper absorbs rounding where alpha is involved. Two tests also capture the
 * log, because misuse is expected to warn instead of failing hard.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Probe.h"
#include "core/Log.h"
#include "gfx/BitmapContext.h"
#include "gfx/Context.h"
#include "gfx/Gradient.h"
#include "gfx/Image.h"

using gfx::BitmapContext;
using gfx::Color;
using gfx::Context;
using gfx::PixelRGBA;
using gfx::Point;
using gfx::Rect;
using gfx::Size;
using gfxtest::describe;
using gfxtest::near;

namespace {

// Pixels are compared as colour and alpha kept apart: half-transparent blue is expected as {0, 0,
// 255, 128}, not with its blue value scaled down.
const PixelRGBA kClear{0, 0, 0, 0};
const PixelRGBA kRed{255, 0, 0, 255};
const PixelRGBA kBlue{0, 0, 255, 255};

// Returns the vertices of the current path with curves broken into short lines, leaving the path
// itself in place. In cairo's array a header is followed by its points and its length counts the
// header too, so adding the length lands on the next header. A flat copy has no curve elements,
// and closing a subpath carries no point, so moves and lines are all that must be read.
std::vector<Point> flattenedPath(Context& ctx) {
    std::vector<Point> points;
    cairo_path_t* path = cairo_copy_path_flat(ctx.cairo());
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        if (path->data[i].header.type == CAIRO_PATH_MOVE_TO || path->data[i].header.type == CAIRO_PATH_LINE_TO) {
            points.push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
        }
    }
    // The copy belongs to the caller and must be freed here, after the last read from it.
    cairo_path_destroy(path);
    return points;
}

}  // namespace

TEST(ArcToPoint, MeetsBothLinesAtTheirTangentPoints) {
    struct Case {
        const char* name;
        Point start, corner, end;
        double radius;
        Point tangent1, tangent2, center;
    };
    // The distance from the corner to a tangent point is radius / tan(half the corner angle): 4 /
    // tan 22.5° = 9.657. The first tangent point is then at x = 10 - 9.657 = 0.343, and the
    // second, along the diagonal, at about (3.172, 6.828).
    const double t = 4 / std::tan(std::numbers::pi / 8);  // tangent distance for a 45° corner
    const Case cases[] = {
        {"right then down (clockwise)", {0, 0}, {10, 0}, {10, 10}, 4, {6, 0}, {10, 4}, {6, 4}},
        {"right then up (counter-clockwise)", {0, 0}, {10, 0}, {10, -10}, 4, {6, 0}, {10, -4}, {6, -4}},
        {"down then left", {5, 0}, {5, 20}, {-5, 20}, 2, {5, 18}, {3, 20}, {3, 18}},
        {"acute 45°", {0, 0}, {10, 0}, {0, 10}, 4, {10 - t, 0}, {10 - t / std::sqrt(2), t / std::sqrt(2)},
         {10 - t, 4}},
    };
    const double fixedPoint = 1.0 / 256;  // cairo keeps path coordinates in 24.8 fixed point
    for (const auto& c : cases) {
        // One pixel is enough, because only the path is examined and nothing is painted.
        BitmapContext bitmap(Size(1, 1));
        Context& ctx = bitmap.context();
        ctx.moveTo(c.start);
        ctx.addArcToPoint(c.corner, c.end, c.radius);
        std::vector<Point> points = flattenedPath(ctx);
        // There must be the start, the first tangent point and at least one point of the arc; the
        // checks below index on that basis.
        ASSERT_GE(points.size(), 3u) << c.name;
        EXPECT_NEAR(points[1].x, c.tangent1.x, fixedPoint) << c.name;
        EXPECT_NEAR(points[1].y, c.tangent1.y, fixedPoint) << c.name;
        // The arc has to leave the current point on the second tangent point, so that a following
        // line continues from there. It does not draw on to the end point.
        auto current = ctx.currentPoint();
        ASSERT_TRUE(current);
        EXPECT_NEAR(current->x, c.tangent2.x, fixedPoint) << c.name;
        EXPECT_NEAR(current->y, c.tangent2.y, fixedPoint) << c.name;
        // Every point of the arc lies on the circle and inside the corner's bounding box.
        for (size_t i = 1; i < points.size(); ++i) {
            double distance = std::hypot(points[i].x - c.center.x, points[i].y - c.center.y);
            // Index 0 is the start of the straight line and not on the circle, so the loop begins
            // at 1. The slack of 0.1 covers the curve approximation and cairo's coordinate
            // rounding.
            EXPECT_NEAR(distance, c.radius, 0.1) << c.name << " point " << i;
            EXPECT_GE(points[i].x, std::min(c.tangent1.x, c.tangent2.x) - fixedPoint) << c.name;
            EXPECT_LE(points[i].x, std::max({c.tangent1.x, c.tangent2.x, c.corner.x}) + fixedPoint) << c.name;
        }
    }
}

TEST(ArcToPoint, DegenerateCasesDrawALineToTheCorner) {
    struct Case {
        const char* name;
        bool hasStart;
        Point start, corner, end;
        double radius;
        size_t points;
    };
    // None of these has a usable arc. Collinear points form an angle of 180°, giving a tangent
    // distance of zero, while doubling back forms an angle of 0°, giving an infinite one. Two
    // points stand for a move and a line; without a current point only the move to the corner
    // remains.
    const Case cases[] = {
        {"collinear", true, {0, 0}, {10, 0}, {20, 0}, 4, 2},
        {"doubling back", true, {0, 0}, {10, 0}, {5, 0}, 4, 2},
        {"zero radius", true, {0, 0}, {10, 0}, {10, 10}, 0, 2},
        {"end on the corner", true, {0, 0}, {10, 0}, {10, 0}, 4, 2},
        {"no current point starts at the corner", false, {}, {10, 0}, {10, 10}, 4, 1},
    };
    for (const auto& c : cases) {
        BitmapContext bitmap(Size(1, 1));
        Context& ctx = bitmap.context();
        if (c.hasStart) ctx.moveTo(c.start);
        ctx.addArcToPoint(c.corner, c.end, c.radius);
        EXPECT_EQ(flattenedPath(ctx).size(), c.points) << c.name;
        // Exact comparison works because the corners are whole numbers, which cairo's fixed-point
        // format holds without rounding.
        EXPECT_EQ(ctx.currentPoint(), std::optional<Point>(c.corner)) << c.name;
    }
}

TEST(Context, RoundedRectLeavesCornersTransparentAndFillsInside) {
    for (double scale : {1.0, 2.0}) {
        BitmapContext bitmap(Size(40, 30), scale);
        Context& ctx = bitmap.context();
        ctx.setFillColor(Color::red());
        ctx.addRoundedRect(Rect(0, 0, 40, 30), 10);
        ctx.fillPath();
        EXPECT_TRUE(ctx.isPathEmpty()) << "filling consumes the path";
        auto image = bitmap.makeImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), int(40 * scale));
        gfxtest::saveArtifact(*image, "rounded-rect@" + std::to_string(int(scale)) + "x");
        // Converts points to pixels by truncating, so 39.8 is pixel 39 at scale 1 and pixel 79 at
        // scale 2, the last column in both.
        auto at = [&](double x, double y) { return image->pixel(int(x * scale), int(y * scale)); };
        struct Probe {
            double x, y;
            PixelRGBA expected;
        };
        // The top left arc has its centre at (10, 10) and radius 10. The probe (1.5, 1.5) is about
        // 12.0 away from it and stays clear, while (4, 4) is about 8.5 away and is filled.
        const Probe probes[] = {
            {0.2, 0.2, kClear}, {39.8, 0.2, kClear}, {0.2, 29.8, kClear}, {39.8, 29.8, kClear},  // corners
            {1.5, 1.5, kClear},                                                                  // still outside the arc
            {20, 15, kRed},     {20, 0.2, kRed},     {0.2, 15, kRed},     {39.8, 15, kRed},     // edges
            {4, 4, kRed},                                                                        // inside the arc
        };
        for (const auto& p : probes) {
            EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << "scale " << scale << " at " << p.x << "," << p.y << ": "
                                                         << describe(at(p.x, p.y));
        }
    }
}

TEST(Context, EvenOddFillLeavesTheHoleAndWindingFillsIt) {
    for (bool evenOdd : {true, false}) {
        BitmapContext bitmap(Size(20, 20));
        Context& ctx = bitmap.context();
        ctx.setFillColor(Color::blue());
        ctx.addRect(Rect(0, 0, 20, 20));
        // Both rectangles run in the same direction, so the inner area is enclosed twice. Two is
        // even, which leaves a hole under the even-odd rule, and non-zero, which fills it under
        // the winding rule.
        ctx.addRect(Rect(5, 5, 10, 10));
        evenOdd ? ctx.eoFillPath() : ctx.fillPath();
        auto image = bitmap.makeImage();
        EXPECT_EQ(image->pixel(1, 1), kBlue);
        EXPECT_EQ(image->pixel(10, 10), evenOdd ? kClear : kBlue);
    }
}

TEST(Context, FillAndStrokeUseTheirOwnColoursAndStateIsRestored) {
    BitmapContext bitmap(Size(20, 20));
    Context& ctx = bitmap.context();
    ctx.setFillColor(Color::red());
    ctx.setStrokeColor(Color::blue());
    ctx.saveState();
    // Changes everything that is checked after the restore, to values that differ from both the
    // saved settings and the defaults.
    ctx.setFillColor(Color::green());
    ctx.setAlpha(0.25);
    ctx.setLineWidth(7);
    ctx.setBlendMode(gfx::BlendMode::Copy);
    ctx.translate(100, 100);
    ctx.restoreState();
    EXPECT_EQ(ctx.fillColor(), Color::red());
    EXPECT_EQ(ctx.alpha(), 1.0);
    EXPECT_EQ(ctx.lineWidth(), 1.0);
    EXPECT_EQ(ctx.blendMode(), gfx::BlendMode::Normal);
    EXPECT_TRUE(ctx.transform().isIdentity());

    ctx.setLineWidth(4);
    ctx.addRect(Rect(4, 4, 12, 12));
    // The stroke is 4 wide and centred on the edge at x = 4, so it covers 2 to 6. Pixel 4 lies in
    // both the fill and the stroke and comes out blue, which shows that the stroke is painted
    // last; pixel 1 is beyond both.
    ctx.fillAndStrokePath();
    auto image = bitmap.makeImage();
    EXPECT_EQ(image->pixel(10, 10), kRed);
    EXPECT_EQ(image->pixel(4, 10), kBlue) << "the stroke straddles the edge";
    EXPECT_EQ(image->pixel(1, 10), kClear);
}

TEST(Context, UnbalancedRestoreIsIgnoredWithAWarning) {
    core::LogCapture log;
    BitmapContext bitmap(Size(4, 4));
    bitmap.context().setFillColor(Color::red());
    // Nothing was saved, so the red set just before must survive instead of falling back to a
    // default.
    bitmap.context().restoreState();
    EXPECT_EQ(bitmap.context().fillColor(), Color::red());
    EXPECT_TRUE(log.contains("restoreState without a matching saveState"));
}

TEST(Context, DashedStrokeAlternatesOnAndOff) {
    BitmapContext bitmap(Size(20, 3));
    Context& ctx = bitmap.context();
    ctx.setStrokeColor(Color::black());
    ctx.setLineDash(0, {3, 2});
    // With the default width of 1, a line at y = 1.5 covers exactly the pixel row 1. At a whole y
    // it would spread over two half-covered rows and the alpha threshold below would become
    // unreliable.
    ctx.moveTo({0, 1.5});
    ctx.lineTo({20, 1.5});
    ctx.strokePath();
    auto image = bitmap.makeImage();
    std::string row;
    for (int x = 0; x < 10; ++x) row += image->pixel(x, 1).a > 128 ? '#' : '.';
    // Three units on and two off from phase 0, repeated twice over the ten pixels read.
    EXPECT_EQ(row, "###..###..");
}

TEST(Context, ClipLimitsPaintingAndTransformsMovePaths) {
    BitmapContext bitmap(Size(20, 20));
    Context& ctx = bitmap.context();
    // The clip is set before the translation, so it stays at x 0 to 10 while the fill lands at 5
    // to 15. Only their overlap, 5 to 10, is painted.
    ctx.clipToRect(Rect(0, 0, 10, 20));
    ctx.translate(5, 0);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 10, 10));
    auto image = bitmap.makeImage();
    EXPECT_EQ(image->pixel(4, 5), kClear) << "the fill was moved right by the translation";
    EXPECT_EQ(image->pixel(7, 5), kRed);
    EXPECT_EQ(image->pixel(12, 5), kClear) << "clipped";
}

TEST(Context, RectangleDrawingKeepsTheCurrentPath) {
    BitmapContext bitmap(Size(20, 20));
    Context& ctx = bitmap.context();
    ctx.moveTo({1, 1});
    ctx.lineTo({5, 5});
    // A context that built these rectangles on the current path would lose the open line to (5,
    // 5), so they must be painted without disturbing it. No fill colour has been set, hence the
    // opaque black expected below.
    ctx.fillRect(Rect(10, 10, 5, 5));
    ctx.clearRect(Rect(11, 11, 1, 1));
    EXPECT_EQ(ctx.currentPoint(), std::optional<Point>(Point(5, 5)));
    auto image = bitmap.makeImage();
    EXPECT_EQ(image->pixel(12, 12), (PixelRGBA{0, 0, 0, 255}));
    EXPECT_EQ(image->pixel(11, 11), kClear) << "cleared";
}

TEST(Context, LinearGradientRunsFromStartToEndAndExtendsOnlyWhenAsked) {
    // No stop positions are given, so the two colours sit at the start and the end, and halfway is
    // mid-grey.
    gfx::Gradient gradient({Color::black(), Color::white()});
    struct Case {
        const char* name;
        gfx::GradientExtent extent;
        bool beforeDrawn, afterDrawn;
    };
    const Case cases[] = {
        {"no extent", {}, false, false},
        {"after end", {false, true}, false, true},
        {"before start", {true, false}, true, false},
        {"both", {true, true}, true, true},
    };
    for (const auto& c : cases) {
        BitmapContext bitmap(Size(100, 4));
        // The gradient runs from x = 25 to 75, which leaves pixel 10 before the start and pixel 90
        // after the end. Without an extent those areas must stay transparent.
        bitmap.context().drawLinearGradient(gradient, {25, 0}, {75, 0}, c.extent);
        auto image = bitmap.makeImage();
        EXPECT_EQ(image->pixel(10, 2).a, c.beforeDrawn ? 255 : 0) << c.name;
        EXPECT_EQ(image->pixel(90, 2).a, c.afterDrawn ? 255 : 0) << c.name;
        if (c.afterDrawn) {
            // Past the end the last colour continues, so the extended area is white.
            EXPECT_EQ(image->pixel(90, 2).r, 255) << c.name;
        }
        EXPECT_NEAR(image->pixel(50, 2).r, 128, 4) << c.name;
        // Starts below the darkest possible value so the first sample passes. A step of 4 pixels
        // is 4 / 50 of the range, about 20 levels, so a strict increase is not upset by rounding.
        int previous = -1;
        for (int x = 26; x < 75; x += 4) {
            EXPECT_GT(image->pixel(x, 2).r, previous) << c.name << " at " << x;
            previous = image->pixel(x, 2).r;
        }
        if (c.extent.drawsAfterEnd && c.extent.drawsBeforeStart) gfxtest::saveArtifact(*image, "linear-gradient");
    }
}

TEST(Context, RadialGradientIsBrightAtTheCentreAndFadesOut) {
    BitmapContext bitmap(Size(40, 40));
    gfx::Gradient gradient({Color::white(), Color::black()}, {0, 1});
    // The brightness falls linearly with the distance from (20, 20). Pixel 30 has its centre about
    // 10.5 away, giving roughly 121, within 8 of 128. The corner pixel is over 27 away, outside
    // the radius of 20.
    bitmap.context().drawRadialGradient(gradient, {20, 20}, 0, {20, 20}, 20);
    auto image = bitmap.makeImage();
    EXPECT_GT(image->pixel(20, 20).r, 245);
    EXPECT_NEAR(image->pixel(30, 20).r, 128, 8);
    EXPECT_EQ(image->pixel(0, 0).a, 0) << "outside the end circle without extent";
}

TEST(Context, SourceInTintsWhatIsThereAndCopyReplacesIt) {
    BitmapContext bitmap(Size(20, 10));
    Context& ctx = bitmap.context();
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 5, 10));
    ctx.setFillColor(Color::red().withAlpha(0.5));
    ctx.fillRect(Rect(5, 0, 5, 10));
    // Source-in keeps the new colour but multiplies its alpha by what is already there. The fill
    // spans three strips: opaque red becomes opaque blue, half-transparent red becomes
    // half-transparent blue, and the empty strip stays empty.
    ctx.setBlendMode(gfx::BlendMode::SourceIn);
    ctx.setFillColor(Color::blue());
    ctx.fillRect(Rect(0, 0, 15, 10));
    ctx.setBlendMode(gfx::BlendMode::Copy);
    ctx.setFillColor(Color::green().withAlpha(0.5));
    ctx.fillRect(Rect(15, 0, 5, 10));
    auto image = bitmap.makeImage();
    EXPECT_EQ(image->pixel(2, 5), kBlue);
    EXPECT_TRUE(near(image->pixel(7, 5), {0, 0, 255, 128})) << "keeps the destination's alpha";
    EXPECT_EQ(image->pixel(12, 5), kClear) << "nothing there to tint";
    EXPECT_TRUE(near(image->pixel(17, 5), {0, 255, 0, 128})) << "copy does not composite";
}

TEST(Context, AlphaScalesFillsAndImages) {
    BitmapContext source(Size(4, 4));
    source.context().setFillColor(Color::blue());
    source.context().fillRect(Rect(0, 0, 4, 4));
    auto blueImage = source.makeImage();

    BitmapContext bitmap(Size(8, 4));
    Context& ctx = bitmap.context();
    // The global alpha applies on top of the colour's or image's own. Both sources are opaque, so
    // both end at 0.5 * 255, rounded to 128.
    ctx.setAlpha(0.5);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 4, 4));
    ctx.drawImage(*blueImage, Rect(4, 0, 4, 4));
    auto image = bitmap.makeImage();
    EXPECT_TRUE(near(image->pixel(1, 1), {255, 0, 0, 128}));
    EXPECT_TRUE(near(image->pixel(5, 1), {0, 0, 255, 128}));
}

TEST(BitmapContext, ScaleSetsPixelsAndEmptyOrHugeSizesAreInvalid) {
    // 10.25 * 2 = 20.5 pixels, which becomes 21, so the last partial column is not cut off. The
    // height of 5 * 2 = 10 needs no rounding.
    BitmapContext retina(Size(10.25, 5), 2);
    EXPECT_TRUE(retina.isValid());
    auto image = retina.makeImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 21) << "pixel sizes round up";
    EXPECT_EQ(image->pixelHeight(), 10);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->pixel(0, 0), kClear) << "starts transparent";

    core::LogCapture log;
    // A zero side, a negative side and 10'000'000'000 pixels. The context of such a bitmap must
    // still accept drawing calls without effect, so callers can draw before they check for a null
    // image.
    for (Size size : {Size(0, 10), Size(10, -1), Size(100000, 100000)}) {
        BitmapContext invalid(size);
        EXPECT_FALSE(invalid.isValid());
        invalid.context().fillRect(Rect(0, 0, 10, 10));
        EXPECT_EQ(invalid.makeImage(), nullptr);
    }
    // One message per failed bitmap; drawing into it and asking for an image must not repeat it.
    EXPECT_EQ(log.count("gfx: no bitmap context"), 3u);
}

TEST(BitmapContext, ImageIsASnapshot) {
    BitmapContext bitmap(Size(4, 4));
    // Taken before any drawing. If the image shared the bitmap's memory, the fill below would show
    // up in it, so the pixels have to be kept separate.
    auto before = bitmap.makeImage();
    bitmap.context().fillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(before->pixel(1, 1), kClear);
    EXPECT_EQ(bitmap.makeImage()->pixel(1, 1).a, 255);
}
