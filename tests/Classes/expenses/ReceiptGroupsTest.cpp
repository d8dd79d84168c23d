/*
 * Tests the screen that lists the groups, stored as tags, and puts one receipt in or out of them.
 * openGroups builds the screen on a stored receipt and lets it settle. The tests then call the
 * button, row and editing handlers directly and compare the two buttons, the table rows and the
 * receipt's tags. The receipt object a test holds is the one the screen works on, so the effect of
 * a handler can be read straight from it.
 */
#include "ReceiptScreenTest.h"

#include <memory>
#include <string>

#include "expenses/AIReceiptTagEditCell.h"
#include "expenses/ReceiptGroupsViewController.h"
#include "ui/TableView.h"

namespace {

class ReceiptGroupsTest : public receipttest::ReceiptScreenTest {
protected:
    // The receipt is set before the screen is shown, and the table is laid out last, once pending
    // work has run, so that the tests look up rows in a settled table.
    std::shared_ptr<ReceiptGroupsViewController> openGroups(const std::shared_ptr<APReceipt>& receipt) {
        auto groups = std::make_shared<ReceiptGroupsViewController>();
        groups->setReceipt(receipt);
        screens.show(groups);
        groups->viewDidAppear(false);
        screens.driver.runUntilIdle();
        groups->groupTableView()->layoutIfNeeded();
        return groups;
    }
    // The wide button runs from 8 to 312 (8 + 304). Beside the delete button it starts at 161 and
    // ends at the same edge (161 + 151 = 312).
    static bool addIsWide(const ReceiptGroupsViewController& groups) {
        const auto frame = groups.addGroupButton()->frame();
        return frame.x() == 8 && frame.width() == 304;
    }
    static bool addIsBesideDelete(const ReceiptGroupsViewController& groups) {
        const auto frame = groups.addGroupButton()->frame();
        return frame.x() == 161 && frame.width() == 151 && !groups.deleteGroupButton()->isHidden();
    }
    // Goes through the edit row as a user would. The ASSERT needs a void function and leaves just
    // this helper on failure, so the calling test carries on.
    void createGroup(ReceiptGroupsViewController& groups, const std::string& name) {
        groups.didPressAddGroupButton(groups);
        auto cell = std::dynamic_pointer_cast<AIReceiptTagEditCell>(
            groups.groupTableView()->cellForRowAtIndexPath({ReceiptGroupsViewController::EditSection, 0}));
        ASSERT_NE(cell, nullptr);
        cell->titleTextField()->setText(name);
        cell->didPressSaveButton();
        screens.driver.runUntilIdle();
        groups.groupTableView()->layoutIfNeeded();
    }
    void deleteRow(ReceiptGroupsViewController& groups, std::size_t row) {
        groups.tableViewCommitEditingStyleForRowAtIndexPath(*groups.groupTableView(), ui::TableViewCellEditingStyle::Delete,
                                                            {ReceiptGroupsViewController::GroupSection, row});
        screens.driver.runUntilIdle();
    }
    // A row without a cell counts as not ticked, the same as a cell without an accessory view.
    bool isTicked(ReceiptGroupsViewController& groups, std::size_t row) {
        auto cell = groups.groupTableView()->cellForRowAtIndexPath({ReceiptGroupsViewController::GroupSection, row});
        return cell && cell->accessoryView();
    }
};

TEST_F(ReceiptGroupsTest, ANewGroupHoldsTheReceiptAtOnceAndABlankNameMakesNone) {
    auto receipt = storedReceipt("Taxi");
    auto groups = openGroups(receipt);
    EXPECT_TRUE(addIsWide(*groups));
    EXPECT_TRUE(groups->deleteGroupButton()->isHidden());

    groups->didPressAddGroupButton(*groups);
    EXPECT_TRUE(groups->showsNewGroupRow());
    EXPECT_FALSE(groups->deleteGroupButton()->isEnabled());
    EXPECT_FALSE(groups->addGroupButton()->isEnabled());
    // A name of spaces alone makes no group and keeps the edit row open for another try.
    groups->didPressSaveButtonForNewTagName("   ");
    EXPECT_TRUE(groups->showsNewGroupRow());
    EXPECT_TRUE(receipt->tags().empty());

    // The spaces matter for the blank check alone: a name with other characters is stored as
    // typed, not trimmed.
    groups->didPressSaveButtonForNewTagName(" Trip ");
    EXPECT_FALSE(groups->showsNewGroupRow());
    ASSERT_EQ(receipt->tags().size(), 1u);
    EXPECT_EQ(receipt->tags()[0]->title(), " Trip ");
    EXPECT_EQ(receipt->tags()[0]->titleEditing(), " Trip ");
    groups->groupTableView()->layoutIfNeeded();
    EXPECT_TRUE(addIsBesideDelete(*groups));
    EXPECT_TRUE(groups->deleteGroupButton()->isEnabled());
    EXPECT_TRUE(groups->addGroupButton()->isEnabled());
    EXPECT_TRUE(isTicked(*groups, 0));
}

TEST_F(ReceiptGroupsTest, ATapPutsTheReceiptInOrTakesItOutAndSaves) {
    auto receipt = storedReceipt("Taxi");
    storedTag("");
    auto groups = openGroups(receipt);
    auto table = groups->groupTableView();
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->textLabel()->text(), "Untitled");
    // Three taps on the same row give 1, 0 and 1 tags, so the last one shows that a receipt taken
    // out can go back in.
    for (bool in : {true, false, true}) {
        SCOPED_TRACE(in);
        groups->tableViewDidSelectRowAtIndexPath(*table, {1, 0});
        EXPECT_EQ(receipt->tags().size(), in ? 1u : 0u);
        // No pending changes means that the tap itself saved; the test never calls save.
        EXPECT_FALSE(receipt->hasChanges());
        EXPECT_EQ(isTicked(*groups, 0), in);
    }
}

TEST_F(ReceiptGroupsTest, DeleteModeAndTheAddButtonNeverLockEachOther) {
    auto receipt = storedReceipt("Taxi");
    auto trip = storedTag("Trip");
    receipt->addTagsObject(trip);
    storedTag("Work");
    auto groups = openGroups(receipt);
    auto table = groups->groupTableView();

    groups->didPressDeleteGroupButton(*groups);
    EXPECT_TRUE(table->isEditing());
    EXPECT_FALSE(groups->addGroupButton()->isEnabled());
    EXPECT_EQ(groups->deleteGroupButton()->currentTitle(), "Done");

    deleteRow(*groups, 0);
    // Either sign of deletion will do: the object is still marked as deleted, or it has already
    // lost its context.
    EXPECT_TRUE(trip->isDeleted() || !trip->managedObjectContext());
    EXPECT_TRUE(receipt->tags().empty());
    EXPECT_FALSE(receipt->isDeleted());
    EXPECT_EQ(table->numberOfRowsInSection(1), 1u);
    // The last group gone, delete mode ends and the wide add button works again.
    deleteRow(*groups, 0);
    EXPECT_FALSE(table->isEditing());
    EXPECT_TRUE(addIsWide(*groups));
    EXPECT_TRUE(groups->addGroupButton()->isEnabled());
    EXPECT_EQ(groups->deleteGroupButton()->titleForState(ui::ControlStateNormal), "Delete groups");

    createGroup(*groups, "Summer");
    // The first press enters delete mode and the second leaves it with the group still there, so
    // the add button must come back in its narrow place.
    groups->didPressDeleteGroupButton(*groups);
    groups->didPressDeleteGroupButton(*groups);
    EXPECT_FALSE(table->isEditing());
    EXPECT_TRUE(groups->addGroupButton()->isEnabled());
    EXPECT_TRUE(groups->deleteGroupButton()->isEnabled());
    EXPECT_TRUE(addIsBesideDelete(*groups));
}

}  // namespace
