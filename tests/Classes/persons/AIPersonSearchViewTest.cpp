/*
 * Drives the search list's table callbacks by hand and checks what the view answers and what it
 * tells its delegate. The list mixes plain strings with persons, and both kinds become rows of one
 * section. A delegate that records picks and drags lets the first test compare them afterwards,
 * while the second switches the footer overlay on and off and watches the table's scrolling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PersonStoreTest.h"
#include "persons/AIPersonSearchView.h"
#include "ui/TableViewCell.h"

namespace {

struct RecordingSearchDelegate : AIIPhoneSearchDelegate {
    std::vector<std::shared_ptr<APPerson>> picked;
    int drags = 0;
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override { picked.push_back(person); }
    void didScrollScrollview() override { ++drags; }
};

using AIPersonSearchViewTest = personstest::PersonStoreTest;

TEST_F(AIPersonSearchViewTest, AMessageRowTakesNoTouchesAndAPersonRowPicks) {
    auto delegate = std::make_shared<RecordingSearchDelegate>();
    auto view = AIPersonSearchView::initWithDefaultSetupWithDelegate(delegate);
    EXPECT_EQ(view->alpha(), 0);
    auto& table = *view->tableView();
    EXPECT_EQ(view->numberOfSectionsInTableView(table), 0u);

    // The names are stored in lower case, so the row text "Kari Nordmann" further down shows that
    // the cell uses the capitalised full name.
    auto kari = storedPerson("kari", "nordmann");
    view->setSearchContentArray({std::string("No one found"), kari});
    view->reloadTableView();
    ASSERT_EQ(view->numberOfSectionsInTableView(table), 1u);
    auto message = view->tableViewCellForRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(message->textLabel()->text(), "No one found");
    EXPECT_FALSE(message->isUserInteractionEnabled());
    auto row = view->tableViewCellForRowAtIndexPath(table, {0, 1});
    EXPECT_EQ(row->textLabel()->text(), "Kari Nordmann");
    EXPECT_TRUE(row->isUserInteractionEnabled());
    EXPECT_NE(message->backgroundColor(), row->backgroundColor()) << "even and odd rows differ";

    // Calling the callback directly bypasses the disabled interaction of the message row. That row
    // is still reported, with nullptr for the person, so a delegate has to cope with null.
    view->tableViewDidSelectRowAtIndexPath(table, {0, 1});
    view->tableViewDidSelectRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(delegate->picked, (std::vector<std::shared_ptr<APPerson>>{kari, nullptr}));
    view->scrollViewWillBeginDragging(table);
    EXPECT_EQ(delegate->drags, 1);
}

TEST_F(AIPersonSearchViewTest, TheOverlayCoversTheListAndGoesAgain) {
    auto view = AIPersonSearchView::initWithDefaultSetupWithDelegate(nullptr);
    view->setFooterButton(std::make_shared<ui::Button>());
    EXPECT_EQ(view->footerButton()->frame(), gfx::Rect(0, 0, 320, 416));
    view->makeBackgroundImage();
    view->showFooter(true);
    EXPECT_TRUE(view->isFooterShowing());
    EXPECT_FALSE(view->tableView()->isScrollEnabled());
    view->showFooter(false);
    EXPECT_FALSE(view->isFooterShowing());
    EXPECT_TRUE(view->tableView()->isScrollEnabled());
    // Hiding the footer leaves the background image in the view's hierarchy.
    EXPECT_EQ(view->backGroundImage()->superview(), view);
}

}  // namespace
