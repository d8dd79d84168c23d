/*
 * Checks the two-wheel picker by moving the wheels' content offsets and reading which positions it
 * reports. Each wheel shows one spacer row, the currencies, and another spacer row, so the first
 * and last currency can also reach the centre. Table rows therefore count one higher than the
 * reported positions, which start at 0 for the first currency. The centre line lies at the offset
 * plus 66 points, half the wheel's height, and the row under it is the selected one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "CurrencyScreenFixture.h"
#include "currency-and-locations/AICurrencyPickerCell.h"
#include "currency-and-locations/AIPickerTableView.h"

namespace currencytest {
namespace {

// Keeps every report in order, so a test can see repeated or missing reports and not just the
// final position.
struct PositionRecorder : AIPickerTableViewDelegate {
    std::vector<std::pair<int, int>> reports;
    void didChangeSelectedValueIndex1(int index1, int index2) override { reports.emplace_back(index1, index2); }
};

// Two wheels of 132 points: the spacer rows are 44 high, so an offset of 44 × i centres position i.
class PickerTableViewTest : public ::testing::Test, protected CurrencyScreenTest {
protected:
    // Setting the content starts an animated scroll that may report positions. It is run to its
    // end and the reports are cleared, so each test starts with both wheels at position 0 and an
    // empty record.
    PickerTableViewTest() {
        picker->awakeFromInterface();
        picker->setDelegate(recorder);
        window->addSubview(picker);
        picker->setTableContent(currencies);
        settle();
        recorder->reports.clear();
    }
    // Lets the animated scrolls of the wheels run to their end.
    void settle() {
        // Twenty steps of 0.05 s make one second, taken in small steps so the scrolls pass through
        // positions on the way.
        for (int i = 0; i < 20; ++i) driver.advance(0.05);
    }
    ui::TableView& left() { return *picker->tableView1(); }
    ui::TableView& right() { return *picker->tableView2(); }

    std::vector<std::shared_ptr<APCurrency>> currencies = storeFourCurrencies();
    std::shared_ptr<AIPickerTableView> picker = std::make_shared<AIPickerTableView>(gfx::Rect(0, 80, 320, 132));
    std::shared_ptr<PositionRecorder> recorder = std::make_shared<PositionRecorder>();
};

TEST_F(PickerTableViewTest, WheelsSitSideBySideWithSpacerRowsAroundTheCurrencies) {
    // The width adds up to the full 320 points: a margin of 2, a wheel of 156, a gap of 4, the
    // second wheel of 156 and a margin of 2.
    EXPECT_EQ(left().frame(), gfx::Rect(2, 0, 156, 132));
    EXPECT_EQ(right().frame(), gfx::Rect(162, 0, 156, 132));
    EXPECT_EQ(left().decelerationRate(), AIPickerTableView::kDecelerationRate);
    ASSERT_EQ(left().numberOfRowsInSection(0), 6u);
    EXPECT_EQ(left().rectForRowAtIndexPath({0, 0}).height(), 44);
    EXPECT_EQ(left().rectForRowAtIndexPath({0, 1}).height(), 44);
    EXPECT_EQ(left().contentSize().height, 44 + 4 * 44 + 44);

    auto first = std::dynamic_pointer_cast<AICurrencyPickerCell>(left().cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nameString(), "Norway");
    EXPECT_NE(first->flagImage(), nullptr);
    EXPECT_TRUE(first->showSeparatorLine());
    auto spacer = std::dynamic_pointer_cast<AICurrencyPickerCell>(left().cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->nameString(), "");
    EXPECT_EQ(spacer->flagImage(), nullptr);
    EXPECT_FALSE(spacer->showSeparatorLine());
}

TEST_F(PickerTableViewTest, AnOffsetOf44TimesIReportsPositionI) {
    // Each report carries both positions, also that of the wheel that did not move: the right
    // wheel goes to 1 first, and its 1 is repeated while the left one moves to 2 and 3.
    right().setContentOffset({0, 44});
    left().setContentOffset({0, 88});
    left().setContentOffset({0, 132});
    right().setContentOffset({0, 0});
    EXPECT_EQ(recorder->reports, (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {3, 1}, {3, 0}}));
    // Moving within the same row reports nothing.
    left().setContentOffset({0, 140});
    EXPECT_EQ(recorder->reports.size(), 4u);
}

TEST_F(PickerTableViewTest, PullingBeyondTheTopReportsMinusOne) {
    // The centre line is now at -70 + 66 = -4, above the content, so no row lies under it. The
    // right wheel keeps its 0.
    left().setContentOffset({0, -70});
    EXPECT_EQ(recorder->reports.back(), std::make_pair(-1, 0));
    EXPECT_FALSE(picker->index1());
    // Back on the first currency it reports 0 again.
    left().setContentOffset({0, 0});
    EXPECT_EQ(recorder->reports.back(), std::make_pair(0, 0));
}

TEST_F(PickerTableViewTest, ADragLetGoWithoutMomentumSnapsToTheCentreRow) {
    // 61 + 66 = 127 lies in the row from 88 to 132, which is centred at offset 44. Below, 70 + 66
    // = 136 is just past that row, so the wheel goes on to 88.
    left().setContentOffset({0, 61});  // the second currency's row is under the centre line
    picker->scrollViewDidEndDragging(left(), false);
    settle();
    EXPECT_EQ(left().contentOffset().y, 44);
    left().setContentOffset({0, 70});
    picker->scrollViewDidEndDecelerating(left());
    settle();
    EXPECT_EQ(left().contentOffset().y, 88);
    // A drag that goes on decelerating is left alone until it stops.
    left().setContentOffset({0, 70});
    picker->scrollViewDidEndDragging(left(), true);
    settle();
    EXPECT_EQ(left().contentOffset().y, 70);
}

TEST_F(PickerTableViewTest, ANewListScrollsTheLeftWheelToItsRowAndAShorterOneToItsLastRow) {
    left().setContentOffset({0, 132});  // the fourth currency
    right().setContentOffset({0, 88});
    picker->setTableContent(currencies);
    settle();
    EXPECT_EQ(left().contentOffset().y, 132);
    EXPECT_EQ(right().contentOffset().y, 88);  // the right wheel is not scrolled

    // Position 3 no longer exists, so the left wheel falls back to the last currency, position 1
    // at offset 44. index1() counts the spacer as well and so gives row 2.
    picker->setTableContent({currencies[0], currencies[1]});
    settle();
    EXPECT_EQ(left().numberOfRowsInSection(0), 4u);
    EXPECT_EQ(left().contentOffset().y, 44);
    EXPECT_EQ(picker->index1()->row, 2u);

    picker->setTableContent({});
    settle();
    // An empty list still leaves the two spacer rows.
    EXPECT_EQ(left().numberOfRowsInSection(0), 2u);
}

TEST_F(PickerTableViewTest, RestoredOffsetsStayInsideTheContent) {
    picker->scrollWheelToOffset(right(), 5000);
    // Six rows of 44 make 264 points, less the visible 132, which leaves 132 as the largest
    // offset. That is position 3, the last currency.
    EXPECT_EQ(right().contentOffset().y, 132);
    EXPECT_EQ(recorder->reports.back(), std::make_pair(0, 3));
    picker->scrollWheelToOffset(right(), -5000);
    EXPECT_EQ(right().contentOffset().y, 0);
}

}  // namespace
}  // namespace currencytest
