/*
 * Checks the two editing cells that are loaded from interface files, one with a single-line field
 * and one with a multi-line text view. The first tests look at the loaded objects alone: their
 * outlets, and that separate loads share nothing. The last one puts both cells in a real table in
 * the key window, then taps and types to see that focus and text reach the right editor. The table
 * is fed by a small data source that hands out the same cell objects each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/Driver.h"
#include "shell/AITextFieldCell.h"
#include "shell/AITextViewCell.h"
#include "shell/ShellBaseClasses.h"
#include "ui/Application.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {

// One section holding the given cells, as an editing screen shows its loaded cells.
class FixedRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit FixedRows(std::vector<std::shared_ptr<ui::TableViewCell>> cells) : cells_(std::move(cells)) {}
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return cells_.size(); }
    // Returns the stored cell itself and does not reuse cells, which lets a test compare the
    // table's cells by pointer. A row past the end throws from at() instead of reading outside the
    // vector.
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override {
        return cells_.at(path.row);
    }
    // Takes the height from the cell's own frame, so a tall text view cell keeps the size it was
    // loaded with.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override {
        return cells_.at(path.row)->frame().height();
    }

private:
    std::vector<std::shared_ptr<ui::TableViewCell>> cells_;
};

class EditingCellsTest : public ::testing::Test {
protected:
    // The application object is shared by the whole process, so it is reset before and after each
    // test. The shell's classes are registered before a test loads a cell.
    void SetUp() override {
        ui::Application::shared().reset();
        ShellBaseClasses::registerAll();
    }
    void TearDown() override { ui::Application::shared().reset(); }

    // Shows the cells in a grouped table in the key window.
    std::shared_ptr<ui::TableView> show(std::vector<std::shared_ptr<ui::TableViewCell>> cells) {
        // Kept in a member so that the data source lives on after this method returns, however the
        // table holds it.
        rows = std::make_shared<FixedRows>(std::move(cells));
        auto table = std::make_shared<ui::TableView>(gfx::Rect(0, 0, 320, 480), ui::TableViewStyle::Grouped);
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        window->addSubview(table);
        window->makeKeyAndVisible();
        // Reloads only when the data source, delegate and window are in place, then lets the
        // driver settle, so that the cells are laid out before a test taps them.
        table->reloadData();
        driver.runUntilIdle();
        return table;
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<FixedRows> rows;
};

TEST_F(EditingCellsTest, EachFileHoldsItsCellWithBothOutletsInsideIt) {
    auto fieldCell = AITextFieldCell::loadFromInterface();
    ASSERT_NE(fieldCell, nullptr);
    ASSERT_NE(fieldCell->descriptionLabel(), nullptr);
    ASSERT_NE(fieldCell->editTextField(), nullptr);
    // An outlet could be set and still point to a view outside the cell, which would then not
    // appear with it. The null checks above come first because the outlets are used here.
    EXPECT_TRUE(fieldCell->descriptionLabel()->isDescendantOf(*fieldCell));
    EXPECT_TRUE(fieldCell->editTextField()->isDescendantOf(*fieldCell));

    auto viewCell = AITextViewCell::loadFromInterface();
    ASSERT_NE(viewCell, nullptr);
    ASSERT_NE(viewCell->descriptionLabel(), nullptr);
    ASSERT_NE(viewCell->editTextView(), nullptr);
    EXPECT_TRUE(viewCell->descriptionLabel()->isDescendantOf(*viewCell));
    EXPECT_TRUE(viewCell->editTextView()->isDescendantOf(*viewCell));

    // Every load makes new views: two editors never share a field.
    auto second = AITextViewCell::loadFromInterface();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->editTextView(), viewCell->editTextView());
}

TEST_F(EditingCellsTest, OutletsCanBeReplacedOnTheTextViewCell) {
    auto cell = AITextViewCell::loadFromInterface();
    ASSERT_NE(cell, nullptr);
    auto label = std::make_shared<ui::Label>();
    cell->setDescriptionLabel(label);
    // Null is a valid value for an outlet, and the getter must then return null and not the view
    // from the file.
    cell->setEditTextView(nullptr);
    EXPECT_EQ(cell->descriptionLabel(), label);
    EXPECT_EQ(cell->editTextView(), nullptr);
}

TEST_F(EditingCellsTest, LoadedCellsShowInATableAndTakeTypedText) {
    auto fieldCell = AITextFieldCell::loadFromInterface();
    auto viewCell = AITextViewCell::loadFromInterface();
    ASSERT_TRUE(fieldCell && viewCell);
    fieldCell->descriptionLabel()->setText("Amount");
    viewCell->descriptionLabel()->setText("Message");
    auto table = show({fieldCell, viewCell});

    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), fieldCell);
    // An index path is section, then row, so {0, 1} is the second cell of the only section.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), viewCell);
    EXPECT_NE(driver.findByText("Amount"), nullptr);
    EXPECT_NE(driver.findByText("Message"), nullptr);

    ASSERT_TRUE(driver.tap(fieldCell->editTextField()));
    EXPECT_TRUE(fieldCell->editTextField()->isFirstResponder());
    // Typed text goes to the view that has focus, so the tap must come first. The comma has to
    // stay as typed.
    ASSERT_TRUE(driver.type("12,50"));
    EXPECT_EQ(fieldCell->editTextField()->text(), "12,50");

    // The text view keeps line breaks: it is the multi-line editor.
    ASSERT_TRUE(driver.tap(viewCell->editTextView()));
    EXPECT_TRUE(viewCell->editTextView()->isFirstResponder());
    // Focus moves and is not shared: once the text view has it, the field must have given it up,
    // or the next text could land in the wrong editor.
    EXPECT_FALSE(fieldCell->editTextField()->isFirstResponder());
    ASSERT_TRUE(driver.type("Rent\nMay"));
    EXPECT_EQ(viewCell->editTextView()->text(), "Rent\nMay");
}

}  // namespace
