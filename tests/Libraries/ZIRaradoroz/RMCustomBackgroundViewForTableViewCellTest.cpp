/*
 * Draws the cell background off screen and reads single pixels to see which corners are rounded
 * and which edges have a border. The position decides both. A second group of checks covers
 * addRoundedRectPathToContext() alone, which must add its path without disturbing the context's
 * transform.
 */
#include <gtest/gtest.h>

#include "ZIRaradoroz/RMCustomBackgroundViewForTableViewCell.h"
#include "gfx/BitmapContext.h"
#include "ui/Renderer.h"

namespace {

const gfx::PixelRGBA kFill{255, 0, 0, 255};

// Renders at scale 1, so a pixel's coordinates equal the view's points: x from 0 to 99, y from 0
// to 43.
std::shared_ptr<gfx::Image> drawn(int position) {
    RMCustomBackgroundViewForTableViewCell view(gfx::Rect(0, 0, 100, 44));
    view.setFillColor(gfx::Color(1, 0, 0, 1));
    view.setBorderColor(gfx::Color(0, 0, 1, 1));
    view.setPosition(position);
    return ui::Renderer::renderToImage(view, 1);
}

bool clear(const gfx::PixelRGBA& pixel) { return pixel.a == 0; }
// The fill has no blue, so blue shows the border. The low threshold still accepts border pixels
// that smoothing has mixed with the fill or left partly transparent.
bool stroked(const gfx::PixelRGBA& pixel) { return pixel.b > 60 && pixel.a > 0; }

TEST(RMCustomBackgroundViewForTableViewCellTest, CornersAndEdgesFollowThePosition) {
    struct Case {
        const char* name;
        int position;
        bool topCornersClear;
        bool bottomCornersClear;
        bool topEdgeStroked;
    };
    // A middle cell has no top border, but its bottom edge is stroked like that of the other
    // positions, so stacked cells share one line between them. A position outside the named ones,
    // here 7, is drawn like a single cell.
    const std::vector<Case> cases{
        {"top", CellPositionTop, true, false, true},
        {"middle", CellPositionMiddle, false, false, false},
        {"bottom", CellPositionBottom, false, true, false},
        {"single", CellPositionSingle, true, true, true},
        {"other", 7, true, true, true},
    };
    for (const auto& c : cases) {
        const auto image = drawn(c.position);
        ASSERT_TRUE(image) << c.name;
        // The four probes lie one pixel in from each corner: inside a square corner, outside a
        // rounded one.
        EXPECT_EQ(clear(image->pixel(1, 1)), c.topCornersClear) << c.name;
        EXPECT_EQ(clear(image->pixel(98, 1)), c.topCornersClear) << c.name;
        EXPECT_EQ(clear(image->pixel(1, 42)), c.bottomCornersClear) << c.name;
        EXPECT_EQ(clear(image->pixel(98, 42)), c.bottomCornersClear) << c.name;
        if (!c.topCornersClear) {
            EXPECT_EQ(image->pixel(1, 1), kFill) << c.name;
        }
        if (!c.bottomCornersClear) {
            EXPECT_EQ(image->pixel(1, 42), kFill) << c.name;
        }
        // Either of the two outermost rows may carry the line, so both are looked at.
        EXPECT_EQ(stroked(image->pixel(50, 0)) || stroked(image->pixel(50, 1)), c.topEdgeStroked) << c.name;
        EXPECT_TRUE(stroked(image->pixel(0, 22)) || stroked(image->pixel(1, 22))) << c.name;
        EXPECT_TRUE(stroked(image->pixel(50, 43)) || stroked(image->pixel(50, 42))) << c.name;
        EXPECT_EQ(image->pixel(50, 22), kFill) << c.name;
    }
}

TEST(RMCustomBackgroundViewForTableViewCellTest, RoundedPathLeavesTheDrawingStateAsItWas) {
    gfx::BitmapContext bitmap(gfx::Size(60, 40));
    auto& context = bitmap.context();
    context.translate(5, 5);
    const auto before = context.transform();
    context.setFillColor(gfx::Color(0, 1, 0, 1));
    addRoundedRectPathToContext(context, gfx::Rect(0, 0, 50, 30));
    // The transform must be back to the earlier translation while the path stays in the context,
    // ready to be filled.
    EXPECT_EQ(context.transform(), before);
    ASSERT_FALSE(context.isPathEmpty());
    context.fillPath();
    const auto image = bitmap.makeImage();
    EXPECT_EQ(image->pixel(30, 20), (gfx::PixelRGBA{0, 255, 0, 255}));
    // Moved by (5, 5), the rectangle covers x 5 to 55 and y 5 to 35. Pixels (6, 6) and (53, 33)
    // lie inside it but are cut off by the rounding, while (7, 20) and (30, 6), near the middle of
    // two sides, are filled.
    EXPECT_EQ(image->pixel(6, 6).a, 0);
    EXPECT_EQ(image->pixel(53, 33).a, 0);
    EXPECT_EQ(image->pixel(7, 20), (gfx::PixelRGBA{0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(30, 6), (gfx::PixelRGBA{0, 255, 0, 255}));
}

// The clear corners let what lies behind show through, which an opaque view would not promise.
TEST(RMCustomBackgroundViewForTableViewCellTest, IsNotOpaque) {
    EXPECT_FALSE(RMCustomBackgroundViewForTableViewCell().isOpaque());
}

}  // namespace
