/*
 * Checks the pixels of the background drawn behind table cells, first as a lone view and then
 * inside a grouped table. The row's position and the system version in the device profile together
 * decide which corners are rounded and which edges get a line. Each test therefore sets the
 * profile before it renders, and the fixture resets it afterwards because it is shared. Views are
 * rendered at scale 2, so a point coordinate is doubled to find its pixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/BizDevice.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "support/TemporaryHome.h"
#include "ui/Renderer.h"
#include "ui/Label.h"
#include "ui/TableView.h"

namespace {

const gfx::Color kFill = gfx::Color::fromRGB255(0, 160, 0);
const gfx::Color kBorder = gfx::Color::fromRGB255(255, 0, 0);

// With the default size the image is 200 by 88 pixels, so the last column is 199 and the last row
// 87. The pixel positions in the tests rely on these defaults.
std::shared_ptr<gfx::Image> renderBackground(int position, double width = 100, double height = 44) {
    CustomBackgroundViewForTableViewCell view(gfx::Rect(0, 0, width, height));
    view.setFillColor(kFill);
    view.setBorderColor(kBorder);
    view.setPosition(position);
    return ui::Renderer::renderToImage(view, 2);
}

bool isFill(gfx::PixelRGBA p) { return p.a == 255 && p.g == 160 && p.r == 0; }
// The limits are loose because an edge pixel may be blended with the fill or with transparency.
// The fill has no red and a green of 160, so it cannot pass as border.
bool isBorder(gfx::PixelRGBA p) { return p.a > 0 && p.r > 100 && p.g < 100; }
bool isClear(gfx::PixelRGBA p) { return p.a == 0; }

// Replaces the whole shared profile, so it must run before rendering. Version 6.1 selects the
// rounded look and 7.0 the square one.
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
    // The last case, 7, is not one of the named positions and must be drawn like a single row,
    // with all corners rounded and a top line.
    for (const auto& c : {Case{CellPositionTop, true, false, true}, Case{CellPositionMiddle, false, false, false},
                          Case{CellPositionBottom, false, true, false}, Case{CellPositionSingle, true, true, true},
                          Case{7, true, true, true}}) {
        auto image = renderBackground(c.position);
        SCOPED_TRACE(c.position);
        EXPECT_TRUE(isFill(image->pixel(100, 44)));
        // A rounded corner leaves this pixel outside the curve and fully transparent. With a
        // radius of 20 pixels centred at (20, 20), the pixel at (1, 1) is about 26 away.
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
    // A middle row leaves out its top line because the row above already draws its bottom line
    // there. Drawing both would double the line between rows.
    EXPECT_FALSE(isBorder(middle->pixel(100, 0)));
    EXPECT_TRUE(isBorder(middle->pixel(100, 87)));
    EXPECT_TRUE(isBorder(middle->pixel(0, 44)));
    EXPECT_TRUE(isBorder(middle->pixel(199, 44)));

    auto bottom = renderBackground(CellPositionBottom);
    EXPECT_FALSE(isBorder(bottom->pixel(100, 0)));
    EXPECT_TRUE(isBorder(bottom->pixel(0, 87)));
    // The view must not claim to be opaque, since its rounded corners let what lies behind show
    // through.
    EXPECT_FALSE(CustomBackgroundViewForTableViewCell(gfx::Rect(0, 0, 10, 10)).isOpaque());
}

// A grouped table whose rows take the cell backgrounds by their place in the section, as the
// settings and editing screens set them up.
class BackgroundedSections : public ui::TableViewDataSource {
public:
    explicit BackgroundedSections(std::vector<std::size_t> rows) : rows_(std::move(rows)) {}
    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return rows_.size(); }
    // The section must be below the count reported above, as the index is not checked.
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override { return rows_[section]; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override {
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Backgrounded");
        // A clear cell colour lets the table's background show where the rounded corners are cut
        // away.
        cell->setBackgroundColor(gfx::Color::clear());
        auto background = std::make_shared<CustomBackgroundViewForTableViewCell>(gfx::Rect(0, 0, 300, 44));
        background->setFillColor(gfx::Color::fromRGB255(250, 250, 245));
        background->setBorderColor(gfx::Color::fromRGB255(0, 107, 84));
        std::size_t rows = rows_[path.section];
        // The single row is tested first, because its row 0 would otherwise count as a top row and
        // get square bottom corners. Three rows give top, middle and bottom.
        background->setPosition(rows == 1 ? CellPositionSingle
                                : path.row == 0 ? CellPositionTop
                                : path.row + 1 == rows ? CellPositionBottom
                                                       : CellPositionMiddle);
        cell->setBackgroundView(background);
        cell->textLabel()->setText("Row " + std::to_string(path.row + 1));
        // A clear label keeps the background's fill visible behind the text.
        cell->textLabel()->setBackgroundColor(gfx::Color::clear());
        return cell;
    }

private:
    std::vector<std::size_t> rows_;
};

TEST_F(CellBackgroundTest, RendersAGroupedTableWithTheCellBackgrounds) {
    useOlderLook(true);
    // Sections of three rows and one row between them use all four positions.
    auto sections = std::make_shared<BackgroundedSections>(std::vector<std::size_t>{3, 1});
    auto table = std::make_shared<ui::TableView>(gfx::Rect(0, 0, 320, 300), ui::TableViewStyle::Grouped);
    // Without the table's own separators, a line found between two rows can only come from the
    // cell backgrounds.
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setDataSource(sections);
    table->reloadData();
    table->layoutIfNeeded();
    auto image = ui::Renderer::renderToImage(*table, 2);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->writePNG(testsupport::artifactPath("grouped-table-cell-backgrounds.png")));

    gfx::Rect first = table->rectForRowAtIndexPath({0, 0});
    gfx::Rect second = table->rectForRowAtIndexPath({0, 1});
    gfx::Rect single = table->rectForRowAtIndexPath({1, 0});
    ASSERT_EQ(first.width(), 300);
    // The rows must touch, or the check for one line between them would be reading a gap.
    ASSERT_EQ(second.y(), first.maxY());
    // Converts points to pixels and truncates, so maxY minus 0.25 reaches the last pixel row of a
    // cell.
    auto at = [&](double x, double y) { return image->pixel(static_cast<int>(2 * x), static_cast<int>(2 * y)); };
    // This sample lies in the margin left of the 300-point row, so it is the table's own colour,
    // whatever that is.
    gfx::PixelRGBA tableBackground = at(2, first.y() + 1);
    auto isTable = [&](gfx::PixelRGBA p) { return p == tableBackground; };
    // Hides the function of the same name above, since these cells use a different fill colour.
    auto isFill = [](gfx::PixelRGBA p) { return p.r == 250 && p.g == 250 && p.b == 245; };
    // The section's top corners are rounded away to the table's background, its rows filled.
    EXPECT_TRUE(isTable(at(first.x() + 0.5, first.y() + 0.5)));
    EXPECT_TRUE(isTable(at(first.maxX() - 0.5, first.y() + 0.5)));
    EXPECT_TRUE(isFill(at(first.midX(), first.midY())));
    // The first row is a top position, so its lower corners stay square and join the row below.
    EXPECT_FALSE(isTable(at(first.x() + 0.5, first.maxY() - 0.5)));
    // One line between rows: the first row's bottom edge, then the second row's fill.
    EXPECT_LT(at(first.midX() + 60, first.maxY() - 0.25).r, 200);
    // The offset of 60 from the middle keeps the sample away from the label's text, and 1.5 points
    // down is past any edge line the second row could draw.
    EXPECT_TRUE(isFill(at(first.midX() + 60, second.y() + 1.5)));
    // The single row of the second section is rounded at both ends.
    EXPECT_TRUE(isTable(at(single.x() + 0.5, single.y() + 0.5)));
    EXPECT_TRUE(isTable(at(single.x() + 0.5, single.maxY() - 0.5)));
    EXPECT_TRUE(isFill(at(single.midX() + 60, single.midY())));
}

}  // namespace
