#include <gtest/gtest.h>

#include <memory>

#include "shell/BizDevice.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "support/TemporaryHome.h"
#include "ui/Renderer.h"
#include "ui/Label.h"

namespace {

const gfx::Color kFill = gfx::Color::fromRGB255(0, 160, 0);
const gfx::Color kBorder = gfx::Color::fromRGB255(255, 0, 0);

std::shared_ptr<gfx::Image> renderBackground(int position, double width = 100, double height = 44) {
    CustomBackgroundViewForTableViewCell view(gfx::Rect(0, 0, width, height));
    view.setFillColor(kFill);
    view.setBorderColor(kBorder);
    view.setPosition(position);
    return ui::Renderer::renderToImage(view, 2);
}

bool isFill(gfx::PixelRGBA p) { return p.a == 255 && p.g == 160 && p.r == 0; }
bool isBorder(gfx::PixelRGBA p) { return p.a > 0 && p.r > 100 && p.g < 100; }
bool isClear(gfx::PixelRGBA p) { return p.a == 0; }

void useOlderLook(bool older) {
    BizDevice::Profile profile;
    profile.systemVersion = older ? "6.1" : "7.0";
    BizDevice::setProfile(profile);
}

class CellBackgroundTest : public ::testing::Test {
protected:
    void TearDown() override { BizDevice::resetProfile(); }
};

// Pixels at scale 2: (1, 1) is the top-left corner's border, (4, 4) just inside a rounded
// corner of radius 10 (outside the curve), the middle is filled.
TEST_F(CellBackgroundTest, ShapesByPositionOnTheOlderLook) {
    useOlderLook(true);
    struct Case {
        int position;
        bool roundTop, roundBottom, topEdge;
    };
    for (const auto& c : {Case{CellPositionTop, true, false, true}, Case{CellPositionMiddle, false, false, false},
                          Case{CellPositionBottom, false, true, false}, Case{CellPositionSingle, true, true, true},
                          Case{7, true, true, true}}) {
        auto image = renderBackground(c.position);
        SCOPED_TRACE(c.position);
        EXPECT_TRUE(isFill(image->pixel(100, 44)));
        EXPECT_EQ(isClear(image->pixel(1, 1)), c.roundTop);
        EXPECT_EQ(isClear(image->pixel(198, 1)), c.roundTop);
        EXPECT_EQ(isClear(image->pixel(1, 86)), c.roundBottom);
        EXPECT_EQ(isClear(image->pixel(198, 86)), c.roundBottom);
        // The top edge's line, away from the corners.
        EXPECT_EQ(isBorder(image->pixel(100, 0)), c.topEdge);
        // Left and bottom edges are drawn for every position.
        EXPECT_TRUE(isBorder(image->pixel(0, 44)));
        EXPECT_TRUE(isBorder(image->pixel(100, 87)));
    }
}

TEST_F(CellBackgroundTest, TheNewerLookHasSquareCornersAndOneLineBetweenMiddleRows) {
    useOlderLook(false);
    auto top = renderBackground(CellPositionTop);
    EXPECT_TRUE(isBorder(top->pixel(0, 0)));
    EXPECT_TRUE(isBorder(top->pixel(199, 0)));
    EXPECT_TRUE(isBorder(top->pixel(100, 0)));
    EXPECT_TRUE(isBorder(top->pixel(100, 87)));

    auto middle = renderBackground(CellPositionMiddle);
    EXPECT_FALSE(isBorder(middle->pixel(100, 0)));
    EXPECT_TRUE(isBorder(middle->pixel(100, 87)));
    EXPECT_TRUE(isBorder(middle->pixel(0, 44)));
    EXPECT_TRUE(isBorder(middle->pixel(199, 44)));

    auto bottom = renderBackground(CellPositionBottom);
    EXPECT_FALSE(isBorder(bottom->pixel(100, 0)));
    EXPECT_TRUE(isBorder(bottom->pixel(0, 87)));
    EXPECT_FALSE(CustomBackgroundViewForTableViewCell(gfx::Rect(0, 0, 10, 10)).isOpaque());
}

// Rows of two sections laid out as a grouped table lays them out: 10 points in from the
// sides, 44 points high, sections 20 points apart.
std::shared_ptr<ui::View> groupedSections(const std::vector<int>& rowsPerSection) {
    auto page = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 260));
    page->setBackgroundColor(gfx::Color::fromRGB255(230, 230, 225));
    double y = 20;
    for (int rows : rowsPerSection) {
        for (int row = 0; row < rows; ++row) {
            auto background = std::make_shared<CustomBackgroundViewForTableViewCell>(gfx::Rect(10, y, 300, 44));
            background->setFillColor(gfx::Color::fromRGB255(250, 250, 245));
            background->setBorderColor(gfx::Color::fromRGB255(0, 107, 84));
            int position = rows == 1 ? CellPositionSingle
                           : row == 0 ? CellPositionTop
                           : row + 1 == rows ? CellPositionBottom
                                             : CellPositionMiddle;
            background->setPosition(position);
            auto title = std::make_shared<ui::Label>(gfx::Rect(10, 12, 200, 20));
            title->setText("Row " + std::to_string(row + 1));
            background->addSubview(title);
            page->addSubview(background);
            y += 44;
        }
        y += 20;
    }
    return page;
}

TEST_F(CellBackgroundTest, RendersAGroupedTableWithTheCellBackgrounds) {
    useOlderLook(true);
    auto page = groupedSections({3, 1});
    auto image = ui::Renderer::renderToImage(*page, 2);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->writePNG(testsupport::artifactPath("grouped-table-cell-backgrounds.png")));
    // The section's top corner is rounded away, its middle filled; one line between rows;
    // the single row of the second section is rounded at the bottom too.
    EXPECT_EQ(image->pixel(2 * 10 + 1, 2 * 20 + 1).r, 230);
    EXPECT_EQ(image->pixel(2 * 160, 2 * 42).r, 250);
    EXPECT_LT(image->pixel(2 * 160, 2 * 64 - 1).r, 200);
    EXPECT_EQ(image->pixel(2 * 160, 2 * 64 + 2).r, 250);
    EXPECT_EQ(image->pixel(2 * 10 + 1, 2 * (20 + 4 * 44 + 20) - 2).r, 230);
}

}  // namespace
