/*
 * Exercises a picker shown in an action sheet, with either text columns or a date, and a separate
 * list screen that offers objects to choose from. The driver stands in for the user: it taps,
 * moves time on and finishes animations, and results are read only after it has done so. One
 * recording delegate takes the callbacks of both kinds of picker. Screen, sheets, animations and
 * first responder are shared state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "ZIRaradoroz/RMPicker.h"
#include "ZIRaradoroz/RMPickerViewController.h"
#include "core/Calendar.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {

// The description and the colour differ, so a row's label shows which of the two it was built
// from.
class Fruit : public core::Object {
public:
    Fruit(std::string name, std::string colour) : name(std::move(name)), colour(std::move(colour)) {}
    std::string className() const override { return "Fruit"; }
    std::string description() const override { return "<Fruit " + name + ">"; }
    std::string name;
    std::string colour;
};

class PickerDelegate : public RMPickerDelegate, public RMPickerViewDelegate {
public:
    // The row is read at the moment Done is reported. A picker without wheels records -1, which no
    // real row can have.
    void pickerDone(RMPicker& picker) override {
        doneRows.push_back(picker.getPickerView() ? picker.getPickerView()->selectedRowInComponent(0) : -1);
    }
    void didPickObject(const std::shared_ptr<core::Object>& object) override { picked.push_back(object); }
    std::vector<int> doneRows;
    std::vector<std::shared_ptr<core::Object>> picked;
};

class RMPickerTest : public ::testing::Test {
protected:
    // Shared state is reset before the window is made, so the new key window is not wiped by the
    // reset. Running until idle lets pending work finish before a test looks at the screen.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::Animator::reset();
        ui::ActionSheet::dismissAllWithoutNotifying();
        window = std::make_shared<ui::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }
    // Queued work runs first, while this test's objects still exist, and does not spill into the
    // next test.
    void TearDown() override {
        core::RunLoop::main().runUntilIdle();
        ui::ActionSheet::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
    }

    host::Driver driver;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<PickerDelegate> delegate = std::make_shared<PickerDelegate>();
};

// The extra "id" is a number, so a column is right only if it was picked by the requested key.
core::Value::Array records(const std::vector<std::string>& names) {
    core::Value::Array array;
    for (const auto& name : names) array.push_back(core::Value::Dictionary{{"name", name}, {"id", 1}});
    return array;
}

TEST_F(RMPickerTest, ColumnsByKeyAndReplacingOne) {
    auto picker = RMPicker::initWithSuperView(root->view());
    // The wheel view does not exist until the first column is added. After that the same view
    // shows later additions and replacements.
    EXPECT_FALSE(picker->getPickerView());
    picker->addPickerComponentWithKey("name", records({"Oslo", "Bergen", "Tromsø"}));
    picker->addPickerComponent({"1", "2"});
    picker->addPickerComponent({"x"});
    auto wheels = picker->getPickerView();
    ASSERT_TRUE(wheels);
    EXPECT_EQ(picker->pickerComponents()[0], (std::vector<std::string>{"Oslo", "Bergen", "Tromsø"}));
    EXPECT_EQ(wheels->numberOfComponents(), 3u);
    // The row comes before the component: row 2 of column 0 is the third name.
    EXPECT_EQ(picker->pickerViewTitleForRowForComponent(*wheels, 2, 0), "Tromsø");

    // Only the middle column changes, so the row counts go from 3, 2, 1 to 3, 4, 1.
    picker->replacePickerComponentWithKey("name", records({"A", "B", "C", "D"}), 1);
    EXPECT_EQ(wheels->numberOfComponents(), 3u);
    EXPECT_EQ(wheels->numberOfRowsInComponent(0), 3u);
    EXPECT_EQ(wheels->numberOfRowsInComponent(1), 4u);
    EXPECT_EQ(wheels->numberOfRowsInComponent(2), 1u);
    EXPECT_EQ(picker->pickerViewTitleForRowForComponent(*wheels, 3, 1), "D");
    // With three columns the valid positions are 0 to 2. Position 3 is ignored and does not append
    // a column.
    picker->replacePickerComponent({"never"}, 3);
    EXPECT_EQ(wheels->numberOfComponents(), 3u);

    // A record without the key gives an empty title instead of being dropped, so rows and records
    // keep the same positions. Landing at index 3 also confirms that "never" was not stored.
    picker->addPickerComponentWithKey("missing", records({"Oslo"}));
    EXPECT_EQ(picker->pickerComponents()[3], std::vector<std::string>{""});
}

TEST_F(RMPickerTest, SheetHoldsTheDoneButtonAboveThePicker) {
    auto picker = RMPicker::initWithSuperView(root->view());
    picker->addPickerComponent({"a", "b"});
    const auto& sheet = picker->getActionSheet();
    EXPECT_EQ(sheet->actionSheetStyle(), ui::ActionSheetStyle::BlackTranslucent);
    // Done is a segmented control placed on the sheet, so the sheet's own button count stays zero.
    EXPECT_EQ(sheet->numberOfButtons(), 0);
    const auto& done = picker->doneControl();
    // The control ends at x 310, ten short of the 320 width, and at y 37, just above the wheels
    // that begin at 40.
    EXPECT_EQ(done->frame(), gfx::Rect(260, 7, 50, 30));
    EXPECT_TRUE(done->isMomentary());
    EXPECT_EQ(done->titleForSegmentAtIndex(0), "Done");
    EXPECT_EQ(picker->getPickerView()->frame().origin, gfx::Point(0, 40));
    EXPECT_EQ(picker->getPickerView()->frame().width(), 320);
    EXPECT_TRUE(picker->getPickerView()->showsSelectionIndicator());

    picker->show();
    // The sheet's final place and size are compared only after its opening animation is over.
    driver.finishAnimations();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->window(), window);
    EXPECT_EQ(sheet->bounds().size, gfx::Size(320, 485));
}

TEST_F(RMPickerTest, ThePickedRowReachesTheDelegateOnDone) {
    auto picker = RMPicker::initWithSuperView(root->view());
    picker->setDelegate(delegate);
    picker->addPickerComponent({"NOK", "EUR", "USD", "SEK"});
    picker->show();
    driver.finishAnimations();

    auto wheel = picker->getPickerView()->wheel(0);
    ASSERT_TRUE(wheel);
    // Two rows below the selected one, in the middle band.
    const gfx::Point middle = wheel->bounds().center();
    driver.advance(1);
    // Row 0 is selected and lies in the middle of the wheel, so a tap two row heights lower lands
    // on row 2, "USD". The point is converted because the driver taps in window coordinates.
    ASSERT_TRUE(driver.tapAt(wheel->convertPointToWindow({middle.x, middle.y + 2 * wheel->rowHeight()})));
    driver.advance(1);
    EXPECT_EQ(picker->getPickerView()->selectedRowInComponent(0), 2);
    // Turning the wheel alone does not notify the delegate. The row is reported only when Done is
    // tapped, which also closes the sheet.
    EXPECT_TRUE(delegate->doneRows.empty());

    ASSERT_TRUE(driver.tap(picker->doneControl()));
    driver.finishAnimations();
    EXPECT_EQ(delegate->doneRows, std::vector<int>{2});
    EXPECT_FALSE(picker->getActionSheet()->isVisible());
}

// With no date given, the picker shows one set earlier, or else the current time.
TEST_F(RMPickerTest, DatePickerShowsTheGivenDateOrToday) {
    auto picker = RMPicker::initWithSuperView(root->view());
    EXPECT_FALSE(picker->getDatePickerDate());
    picker->addDatePickerWithDate(std::nullopt);
    ASSERT_TRUE(picker->datePicker());
    EXPECT_EQ(picker->datePicker()->datePickerMode(), ui::DatePickerMode::Date);
    EXPECT_EQ(picker->datePicker()->frame().origin, gfx::Point(0, 40));
    // An exact match needs a clock that stands still between the two readings.
    EXPECT_EQ(picker->getDatePickerDate(), core::Date::now());

    // 86400 * 3 seconds is three days ahead, far enough from now that the two cannot be confused.
    const core::Date later(core::Date::now().timeIntervalSince1970() + 86400 * 3);
    picker->setDate(later);
    EXPECT_EQ(picker->getDatePickerDate(), later);

    auto second = RMPicker::initWithSuperView(root->view());
    // A date set before the date picker exists is remembered, and adding the picker without a date
    // then uses it instead of today.
    second->setDate(later);
    second->addDatePickerWithDate(std::nullopt);
    EXPECT_EQ(second->getDatePickerDate(), later);
}

TEST_F(RMPickerTest, ListShowsTitlesOrDescriptionsAndReportsTheTappedObject) {
    const std::vector<std::shared_ptr<core::Object>> fruits{std::make_shared<Fruit>("apple", "red"),
                                                            std::make_shared<Fruit>("pear", "green")};
    auto list = std::make_shared<RMPickerViewController>(fruits);
    list->setDelegate(delegate);
    root->presentViewController(list, false);
    driver.runUntilIdle();
    driver.finishAnimations();
    auto table = list->tableView();
    ASSERT_EQ(table->numberOfSections(), 1u);
    ASSERT_EQ(table->numberOfRowsInSection(0), 2u);
    // Without a title selector a row shows the object's description.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "<Fruit pear>");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->reuseIdentifier(), "Cell");

    // The cast holds because this list contains nothing but Fruit objects.
    list->setTitleSelector([](const core::Object& object) { return static_cast<const Fruit&>(object).colour; });
    // The rows were already filled with descriptions, so the table is reloaded before the new
    // titles are read.
    table->reloadData();
    driver.runUntilIdle();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "green");

    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath({0, 1})));
    driver.finishAnimations();
    ASSERT_EQ(delegate->picked.size(), 1u);
    // Comparing the pointers shows that the delegate gets the very object that was passed in, not
    // an equal one.
    EXPECT_EQ(delegate->picked[0], fruits[1]);
    // Picking a row does not close the list. It stays presented, and this delegate does not
    // dismiss it.
    EXPECT_EQ(root->presentedViewController(), list);
}

}  // namespace
