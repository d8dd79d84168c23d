/*
 * Checks a table view against a small in-memory data source: cell reuse, row geometry, batch
 * updates, editing and selection. Rows serves as both data source and delegate, and the fixture
 * loads it with three rows before the table sees it. Tests change its sections first and then tell
 * the table, by a reload or a batch, because the table compares the new counts with the old ones
 * plus the reported changes. Touches go through the window, and the journal shows which delegate
 * calls they led to and in what order. Assertion handling is shared state, which is put back after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "core/Assert.h"
#include "ui/TableView.h"

namespace {

using gfx::Point;
using gfx::Rect;
using ui::IndexPath;
using ui::TableView;
using ui::TableViewCell;

// Rows of text per section, with a journal of what the table asked and told.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::size_t numberOfSectionsInTableView(TableView&) override { return sections.size(); }
    std::size_t tableViewNumberOfRowsInSection(TableView&, std::size_t s) override { return sections[s].size(); }
    // Asks the table for a used cell first and makes one only when there is none, so cellsMade
    // counts new cells while cellRequests counts both kinds. Text and accessory are set on each
    // request, since a reused cell still shows those of its former row.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath p) override {
        ++cellRequests;
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
            ++cellsMade;
        }
        cell->textLabel()->setText(sections[p.section][p.row]);
        cell->setAccessoryType(accessory);
        return cell;
    }
    std::string tableViewTitleForHeaderInSection(TableView&, std::size_t s) override {
        return titled ? "Section " + std::to_string(s) : "";
    }
    bool implementsMoveRow() const override { return true; }
    // The text is copied before the erase, which would leave a reference into the vector dangling.
    // The target row counts positions after the removal: moving row 0 to row 2 of three leaves two
    // rows, and inserting at 2 puts the text at the end.
    void tableViewMoveRowAtIndexPathToIndexPath(TableView&, IndexPath from, IndexPath to) override {
        journal.push_back("move " + from.description() + " " + to.description());
        auto text = sections[from.section][from.row];
        sections[from.section].erase(sections[from.section].begin() + long(from.row));
        sections[to.section].insert(sections[to.section].begin() + long(to.row), text);
    }
    void tableViewCommitEditingStyleForRowAtIndexPath(TableView& table, ui::TableViewCellEditingStyle,
                                                      IndexPath p) override {
        journal.push_back("commit delete " + p.description());
        // The data changes before the table is told, so that its count check adds up: three rows
        // before, one deleted, two now. In the other order the source would still answer three.
        sections[p.section].erase(sections[p.section].begin() + long(p.row));
        table.deleteRowsAtIndexPaths({p}, ui::TableViewRowAnimation::Fade);
    }
    // One chosen row is 100 points tall; with no value the table uses its own row height, 44
    // points in these tests.
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView&, IndexPath p) override {
        if (tallRow && p == *tallRow) return 100.0;
        return std::nullopt;
    }
    // The question is written down before the answer is chosen, so a refused row leaves a
    // willSelect with no didSelect after it. Only the row number is compared, so the refusal holds
    // in each section.
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, IndexPath p) override {
        journal.push_back("willSelect " + p.description());
        if (refuseRow && p.row == *refuseRow) return std::nullopt;
        return p;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath p) override {
        journal.push_back("didSelect " + p.description());
    }
    void tableViewDidDeselectRowAtIndexPath(TableView&, IndexPath p) override {
        journal.push_back("didDeselect " + p.description());
    }
    void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath p) override {
        journal.push_back("accessory " + p.description());
    }
    void tableViewWillDisplayCellForRowAtIndexPath(TableView&, TableViewCell& cell, IndexPath p) override {
        // Even rows get 0.996 and odd rows 0.961. The colour is set for each display because a
        // reused cell may come from a row of the other parity.
        cell.setBackgroundColor(p.row % 2 ? gfx::Color::fromWhite(0.961) : gfx::Color::fromWhite(0.996));
    }

    // Indexed by section, then row. IndexPath::forRow takes the row first, while its description
    // prints the section first, so forRow(1, 0) appears in the journal as [0, 1].
    std::vector<std::vector<std::string>> sections;
    std::vector<std::string> journal;
    int cellRequests = 0;
    int cellsMade = 0;
    bool titled = false;
    std::optional<IndexPath> tallRow;
    std::optional<std::size_t> refuseRow;
    // Read when a cell is requested, so a change reaches the visible rows only after a reload.
    ui::TableViewCellAccessoryType accessory = ui::TableViewCellAccessoryType::None;
};

std::vector<std::string> numbered(int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back("Row " + std::to_string(i));
    return rows;
}

class TableViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Filled before the table gets its data source, so the first load already finds three
        // rows.
        rows->sections = {numbered(3)};
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        window = showInWindow(root);
        root->view()->addSubview(table);
    }
    // The mode and the recorded failures are static and outlive the fixture. Without this, a test
    // that records failures would let later tests run on past theirs.
    void TearDown() override {
        core::Assertions::setMode(core::AssertMode::Abort);
        core::Assertions::clearRecorded();
        UiTest::TearDown();
    }
    void tap(Point windowPoint) {
        // A second passes first, so that animations from the previous step have ended and two taps
        // in a row stay apart in time.
        advance(1);
        window->sendTouch(ui::TouchPhase::Began, windowPoint);
        window->sendTouch(ui::TouchPhase::Ended, windowPoint);
    }
    // The centre comes from the view's current bounds and position, so a view that was just added
    // must be laid out before it is tapped.
    void tapView(const ui::View& view) { tap(view.convertPointToWindow(view.bounds().center())); }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (auto& cell : table->visibleCells()) texts.push_back(cell->textLabel()->text());
        return texts;
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    // At 440 points the table shows exactly ten rows of 44 when it rests on a row boundary.
    std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused) {
    rows->sections = {numbered(1000)};
    table->reloadData();
    // 1000 rows of 44 points, with no room taken by a header.
    EXPECT_EQ(table->contentSize().height, 44000);
    EXPECT_EQ(table->visibleCells().size(), 10u);
    int made = rows->cellsMade;
    // Steps of 37 points are shorter than a row, so no row is skipped. Between row boundaries
    // eleven rows can show instead of ten, which is why a few more cells are allowed below. The
    // last step is 43549, whose lower edge at 43989 reaches into row 999, which starts at 43956.
    for (double y = 0; y <= 44000 - 440; y += 37) table->setContentOffset({0, y});
    EXPECT_LE(rows->cellsMade, made + 2);
    auto paths = table->indexPathsForVisibleRows();
    EXPECT_EQ(paths.back(), IndexPath::forRow(999, 0));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(999, 0))->textLabel()->text(), "Row 999");
    // Row 0 has scrolled out, so it has no cell, although the data source could still supply one.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)), nullptr);
}

TEST_F(TableViewTest, GeometryFollowsHeightsHeadersAndPoints) {
    rows->sections = {numbered(2), numbered(3)};
    rows->titled = true;
    rows->tallRow = IndexPath::forRow(1, 0);
    table->reloadData();
    // The layout stacks up as header 0 to 22, row 22 to 66, tall row 66 to 166, second header 166
    // to 188, then three rows of 44 ending at 320.
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 0, 320, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), Rect(0, 66, 320, 100));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)), Rect(0, 188, 320, 44));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 170}), std::nullopt);  // the second header
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 200}), IndexPath::forRow(0, 1));
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(table->indexPathForCell(*cell), IndexPath::forRow(2, 1));
    EXPECT_EQ(cell->backgroundColor(), gfx::Color::fromWhite(0.996));  // set in will-display
    table->scrollToRowAtIndexPath(IndexPath::forRow(0, 1), ui::TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 0);  // cannot scroll: the content is shorter than the table
}

TEST_F(TableViewTest, ScrollToRowPlacesItInTheMiddle) {
    rows->sections = {numbered(100)};
    table->reloadData();
    table->scrollToRowAtIndexPath(IndexPath::forRow(50, 0), ui::TableViewScrollPosition::Middle, false);
    // The row's centre, 2200 + 22, is placed 220 points below the top of the table, which gives
    // 2002.
    EXPECT_EQ(table->contentOffset().y, 50 * 44 + 22 - 220);
    table->scrollToRowAtIndexPath(IndexPath::forRow(99, 0), ui::TableViewScrollPosition::Top, false);
    // Row 99 starts at 4356, but the content ends at 4400, so the offset stops at 3960 and the row
    // shows at the bottom.
    EXPECT_EQ(table->contentOffset().y, 4400 - 440);
}

TEST_F(TableViewTest, ConsistentBatchesKeepTheCellsOfSurvivingRows) {
    // Cells must exist before the batch, since the test compares the very same cell object
    // afterwards.
    table->layoutIfNeeded();
    auto second = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    table->selectRowAtIndexPath(IndexPath::forRow(2, 0), false, ui::TableViewScrollPosition::None);
    table->beginUpdates();
    rows->sections[0].erase(rows->sections[0].begin());
    rows->sections[0].insert(rows->sections[0].begin() + 1, "New");
    // The delete names a row as numbered before the batch and the insert one as numbered after it.
    // Row 0 leaves, Row 1 moves up to 0, New takes 1, and the selected Row 2 goes down one and up
    // one, so it stays at 2. The count adds up as 3 - 1 + 1 = 3.
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::Left);
    table->insertRowsAtIndexPaths({IndexPath::forRow(1, 0)}, ui::TableViewRowAnimation::Fade);
    table->endUpdates();
    // Lets the row animations finish, so that only the lasting cells are compared.
    advance(1);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Row 1", "New", "Row 2"}));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)), second);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
    EXPECT_TRUE(core::Assertions::recorded().empty());
}

TEST_F(TableViewTest, BatchesThatDoNotAddUpFailClearly) {
    // A failed check is kept in a list instead of ending the process, so the test can read its
    // message and go on to the next case.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    struct Case {
        const char* name;
        std::function<void(Rows&, TableView&)> batch;
        std::string message;
    };
    std::vector<Case> cases = {
        {"row added without insert", [](Rows& r, TableView& t) {
             // An empty batch is enough to start the count check: four rows now against three
             // before, with no change reported.
             r.sections[0].push_back("extra");
             t.beginUpdates();
             t.endUpdates();
         },
         "invalid number of rows in section 0. The number of rows contained in an existing section after the update "
         "(4) must be equal to the number of rows contained in that section before the update (3), plus or minus "
         "the number of rows inserted or deleted from that section (0 inserted, 0 deleted)"},
        {"delete reported twice", [](Rows& r, TableView& t) {
             // One row is gone but two are reported, so the table expects 3 - 2 = 1 and finds 2.
             r.sections[0].pop_back();
             t.deleteRowsAtIndexPaths({IndexPath::forRow(1, 0), IndexPath::forRow(2, 0)}, ui::TableViewRowAnimation::Fade);
         },
         "(2) must be equal to the number of rows contained in that section before the update (3), plus or minus "
         "the number of rows inserted or deleted from that section (0 inserted, 2 deleted)"},
        {"delete past the end", [](Rows& r, TableView& t) {
             // The row number is checked against the three rows before the update. Only this
             // failure is recorded, not a count mismatch on top of it.
             r.sections[0].pop_back();
             t.deleteRowsAtIndexPaths({IndexPath::forRow(7, 0)}, ui::TableViewRowAnimation::Fade);
         },
         "attempt to delete row 7 from section 0 which only contains 3 rows before the update"},
        {"section added without insert", [](Rows& r, TableView& t) {
             // A row is reported for the new section, but the section itself is not, so the
             // section counts, 2 against 1, fail.
             r.sections.push_back({"x"});
             t.insertRowsAtIndexPaths({IndexPath::forRow(0, 1)}, ui::TableViewRowAnimation::Fade);
         },
         "invalid number of sections. The number of sections contained in the table view after the update (2) must "
         "be equal to the number of sections contained in the table view before the update (1)"},
    };
    for (const auto& c : cases) {
        rows->sections = {numbered(3)};
        // Brings the table back in step with the fresh rows. The records are cleared after it, so
        // that only failures of this batch are counted.
        table->reloadData();
        core::Assertions::clearRecorded();
        c.batch(*rows, *table);
        auto recorded = core::Assertions::recorded();
        // Stops here unless there is exactly one record, because the next line reads the first.
        ASSERT_EQ(recorded.size(), 1u) << c.name;
        EXPECT_NE(recorded[0].message.find(c.message), std::string::npos) << c.name << ": " << recorded[0].message;
        // The table recovers by reloading what the data source now says.
        EXPECT_EQ(table->numberOfSections(), rows->sections.size()) << c.name;
        EXPECT_EQ(table->numberOfRowsInSection(0), rows->sections[0].size()) << c.name;
    }
}

TEST_F(TableViewTest, ARowMovedInEditingModeReachesTheDataSource) {
    table->setEditing(true, false);
    auto first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    // The grip must be in the view tree, or its point could not be converted to the window.
    ASSERT_TRUE(first && first->reorderControl()->superview());
    auto grip = first->reorderControl();
    Point start = grip->convertPointToWindow(grip->bounds().center());
    window->sendTouch(ui::TouchPhase::Began, start);
    for (int i = 1; i <= 10; ++i) {
        clock->advance(1.0 / 60);
        // 100 points downward take a grip in the middle of row 0, near y 22, to about 122. That
        // lies in row 2, which spans 88 to 132.
        window->sendTouch(ui::TouchPhase::Moved, {start.x, start.y + 10.0 * i});
    }
    window->sendTouch(ui::TouchPhase::Ended, {start.x, start.y + 100});
    // One entry for ten touch moves: the data source hears of the move once, with the final
    // target.
    EXPECT_EQ(rows->journal, std::vector<std::string>{"move [0, 0] [0, 2]"});
    EXPECT_EQ(rows->sections[0], (std::vector<std::string>{"Row 1", "Row 2", "Row 0"}));
    EXPECT_EQ(shownTexts(), rows->sections[0]);
    EXPECT_EQ(table->contentOffset().y, 0);  // the drag moved the row, not the table
    EXPECT_TRUE(core::Assertions::recorded().empty());
}

TEST_F(TableViewTest, DeletingInEditingModeCommitsThroughTheConfirmation) {
    table->setEditing(true, false);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    tapView(*cell->deleteControl());
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    // The confirmation button has only just appeared and needs its frame before its centre can be
    // tapped.
    table->layoutIfNeeded();
    tapView(*cell->deleteConfirmationButton());
    EXPECT_EQ(rows->journal, std::vector<std::string>{"commit delete [0, 1]"});
    // The commit is journaled during the tap, but the row fades out over time, so the shown texts
    // are read only after a wait.
    advance(1);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Row 0", "Row 2"}));
}

TEST_F(TableViewTest, ASwipeLeftOverARowOffersItsDeleteButton) {
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    // Starts near the right end and halfway down the row. The finger then goes 150 points left and
    // only 1 down, so the movement is clearly horizontal, and the table is not in editing mode.
    Point start = cell->convertPointToWindow({250, 22});
    window->sendTouch(ui::TouchPhase::Began, start);
    for (int i = 1; i <= 10; ++i) {
        clock->advance(1.0 / 60);
        window->sendTouch(ui::TouchPhase::Moved, {start.x - 15.0 * i, start.y + 1});
    }
    window->sendTouch(ui::TouchPhase::Ended, {start.x - 150, start.y + 1});
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    EXPECT_TRUE(rows->journal.empty());  // no selection either
    table->layoutIfNeeded();
    tapView(*cell->deleteConfirmationButton());
    EXPECT_EQ(rows->journal, std::vector<std::string>{"commit delete [0, 2]"});
}

TEST_F(TableViewTest, TappingRowsSelectsThroughTheDelegate) {
    table->layoutIfNeeded();
    tapView(*table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    tapView(*table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    rows->refuseRow = 1;
    tapView(*table->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
    // Choosing a second row asks about it first, then drops the old selection, then reports the
    // new one. The refused tap adds only its willSelect, and the selection stays on row 2.
    EXPECT_EQ(rows->journal, (std::vector<std::string>{"willSelect [0, 0]", "didSelect [0, 0]", "willSelect [0, 2]",
                                                       "didDeselect [0, 0]", "didSelect [0, 2]", "willSelect [0, 1]"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->isSelected());
    table->deselectRowAtIndexPath(IndexPath::forRow(2, 0), true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    // Editing rows are not selectable unless allowed.
    rows->journal.clear();
    table->setEditing(true);
    tapView(*table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    EXPECT_TRUE(rows->journal.empty());
}

TEST_F(TableViewTest, TheDetailButtonTellsTheDelegateWithoutSelecting) {
    rows->accessory = ui::TableViewCellAccessoryType::DetailDisclosureButton;
    // Existing cells were made without an accessory, so the rows have to be requested again.
    table->reloadData();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->accessoryButton() && cell->accessoryButton()->superview());
    tapView(*cell->accessoryButton());
    // This being the only entry shows that the tap did not also ask to select the row.
    EXPECT_EQ(rows->journal, std::vector<std::string>{"accessory [0, 1]"});
}

TEST_F(TableViewTest, CellStylesLayOutTheirLabels) {
    for (auto style : {ui::TableViewCellStyle::Value1, ui::TableViewCellStyle::Value2, ui::TableViewCellStyle::Subtitle}) {
        auto cell = std::make_shared<TableViewCell>(style, "x");
        cell->setFrame(Rect(0, 0, 320, 44));
        cell->textLabel()->setText("Title");
        cell->detailTextLabel()->setText("Detail");
        cell->layoutIfNeeded();
        Rect title = cell->textLabel()->frame(), detail = cell->detailTextLabel()->frame();
        EXPECT_FALSE(title.intersects(detail)) << int(style);
        // Subtitle stacks the detail below the title, so the bottom edges are compared; the other
        // two styles put the labels side by side, so the left edges are.
        if (style == ui::TableViewCellStyle::Subtitle) EXPECT_LT(title.maxY(), detail.maxY());
        else EXPECT_LT(title.x(), detail.x());
    }
    // A cell made without a style has no detail label, so callers must expect null.
    EXPECT_EQ(std::make_shared<TableViewCell>()->detailTextLabel(), nullptr);
}

}  // namespace
