/*
 * Checks ui::PickerView and the ui::DatePicker that shows its date on picker wheels. Currencies is
 * both data source and delegate for a picker with two wheels and logs each reported pick as
 * "component:row". PickerViewTest sends touches to a window and moves the clock by hand, so
 * scrolling and snapping run without real waiting. DatePickerTest uses no window: it moves a wheel
 * in code and then calls the delegate method itself, because a selection made in code is not
 * reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/DatePicker.h"
#include "ui/PickerView.h"

namespace {

using ui::PickerView;

class Currencies : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    std::size_t numberOfComponentsInPickerView(PickerView&) override { return 2; }
    std::size_t pickerViewNumberOfRowsInComponent(PickerView&, std::size_t c) override { return c == 0 ? codes.size() : 3; }
    std::string pickerViewTitleForRowForComponent(PickerView&, std::size_t row, std::size_t c) override {
        return c == 0 ? codes[row] : std::to_string(row);
    }
    std::optional<double> pickerViewWidthForComponent(PickerView&, std::size_t c) override {
        // An empty optional leaves the width to the picker, so component 0 gets a share of what
        // the fixed 60 points leave of 320.
        return c == 1 ? std::optional(60.0) : std::nullopt;
    }
    void pickerViewDidSelectRowInComponent(PickerView&, std::size_t row, std::size_t c) override {
        picks.push_back(std::to_string(c) + ":" + std::to_string(row));
    }
    // Eight codes, so the last valid row of component 0 is 7.
    std::vector<std::string> codes{"DKK", "EUR", "USD", "GBP", "SEK", "NOK", "CHF", "JPY"};
    std::vector<std::string> picks;
};

class PickerViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = showInWindow(root);
        picker->setDataSource(currencies);
        picker->setDelegate(currencies);
        root->view()->addSubview(picker);
        // The tests read the wheels' bounds and offsets directly, so the layout has to be done
        // before they start.
        picker->layoutIfNeeded();
    }
    // Moves a finger by dy points in 20 equal steps, negative being upwards and so towards later
    // rows. The wait before it separates it from earlier touches, and the longer wait after it
    // lets the wheel come to rest.
    void drag(gfx::Point from, double dy) {
        advance(1);
        window->sendTouch(ui::TouchPhase::Began, from);
        for (int i = 1; i <= 20; ++i) {
            // Spreads the steps over 20/60 of a second, which gives the drag a finite speed.
            clock->advance(1.0 / 60);
            window->sendTouch(ui::TouchPhase::Moved, {from.x, from.y + dy * i / 20});
        }
        window->sendTouch(ui::TouchPhase::Ended, {from.x, from.y + dy});
        advance(3);
    }
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Currencies> currencies = std::make_shared<Currencies>();
    std::shared_ptr<PickerView> picker = std::make_shared<PickerView>(gfx::Rect(0, 100, 320, 216));
};

TEST_F(PickerViewTest, ComponentsTakeTheirWidthsAndRowsStartAtTheFirst) {
    EXPECT_EQ(picker->numberOfComponents(), 2u);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 8u);
    EXPECT_EQ(picker->rowSizeForComponent(1), gfx::Size(60, 32));
    EXPECT_GT(picker->rowSizeForComponent(0).width, 200);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // A component that does not exist gives -1, which is no valid row.
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
}

TEST_F(PickerViewTest, SelectingInCodeTellsNothingAndAUsersDragComesToRestOnARow) {
    picker->selectRow(2, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(currencies->picks.empty());
    // Up by about three rows and a bit.
    auto wheel = picker->wheel(0);
    // 108 is half of the picker's height of 216. The content offset is added because a point in
    // the wheel's coordinates moves along with its content.
    gfx::Point middle = wheel->convertPointToWindow({wheel->bounds().midX(), wheel->contentOffset().y + 108});
    drag(middle, -3.3 * 32);
    int row = picker->selectedRowInComponent(0);
    // Row 2 plus 3.3 rows of drag is 5.3, so at least row 5. The wheel may run on after the finger
    // lifts, so the exact row is read and not fixed.
    EXPECT_GE(row, 5);
    // The whole drag may report one pick only, for the row where it ends.
    EXPECT_EQ(currencies->picks, std::vector<std::string>{"0:" + std::to_string(row)});
    // Rows are 32 high, so a remainder of 0 means a row sits exactly in the middle band.
    EXPECT_EQ(std::fmod(wheel->contentOffset().y + wheel->contentInset().top, 32.0), 0);
    // Past the end it rests on the last row.
    currencies->picks.clear();
    drag(middle, -20 * 32);
    EXPECT_EQ(picker->selectedRowInComponent(0), 7);
}

TEST_F(PickerViewTest, ATapOnAnotherRowTurnsToIt) {
    auto wheel = picker->wheel(1);
    // The row below the middle band.
    gfx::Point below = wheel->convertPointToWindow({30, wheel->contentOffset().y + 108 + 32});
    advance(1);
    window->sendTouch(ui::TouchPhase::Began, below);
    // Ends where it began with no time in between, so it counts as a tap and not as a drag.
    window->sendTouch(ui::TouchPhase::Ended, below);
    advance(1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    EXPECT_EQ(currencies->picks, std::vector<std::string>{"1:1"});
}

class DatePickerTest : public uitest::UiTest {
protected:
    // Noon in UTC unless told otherwise. The optional is dereferenced without a check, so the
    // parts must form a real date.
    core::Date at(int y, int m, int d, int h = 12, int min = 0) {
        core::DateComponents c;
        c.year = y;
        c.month = m;
        c.day = d;
        c.hour = h;
        c.minute = min;
        return *core::Calendar::date(c, "UTC");
    }
    std::shared_ptr<ui::DatePicker> make(ui::DatePickerMode mode) {
        auto p = std::make_shared<ui::DatePicker>();
        p->setTimeZone("UTC");
        p->setLocale("da_DK");
        p->setDatePickerMode(mode);
        // Attached after the settings above, so that changes counts only what a test does later.
        p->addAction(ui::ValueChanged, [this](ui::Control&) { ++changes; });
        p->layoutIfNeeded();
        return p;
    }
    int changes = 0;
};

TEST_F(DatePickerTest, TheWheelsShowTheDateAndAPickClampsToRealDaysAndTheRange) {
    auto p = make(ui::DatePickerMode::Date);
    p->setMinimumDate(at(2000, 1, 1));
    p->setMaximumDate(at(2030, 12, 31));
    p->setDate(at(2024, 2, 10));
    auto& wheels = *p->pickerView();
    // Rows count from 0: the 10th is row 9 and February row 1. Years start at the minimum date, so
    // 2024 - 2000 gives row 24.
    EXPECT_EQ(wheels.selectedRowInComponent(0), 9);   // day
    EXPECT_EQ(wheels.selectedRowInComponent(1), 1);   // month
    EXPECT_EQ(wheels.selectedRowInComponent(2), 24);  // year
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(p->pickerViewTitleForRowForComponent(wheels, 1, 1), "februar");
    // The 31st of February becomes its last day.
    wheels.selectRow(30, 0, false);
    // Reports the pick by hand, since selectRow does not. Day 31 is asked for in February 2024, a
    // leap year, so the date becomes the 29th.
    p->pickerViewDidSelectRowInComponent(wheels, 30, 0);
    EXPECT_EQ(p->date(), at(2024, 2, 29));
    EXPECT_EQ(changes, 1);
    // Setting a date outside the range clamps it.
    p->setDate(at(1990, 5, 5));
    EXPECT_EQ(p->date(), at(2000, 1, 1));
}

TEST_F(DatePickerTest, UnitedStatesEnglishPutsTheMonthFirst) {
    auto p = make(ui::DatePickerMode::Date);
    p->setLocale("en_US");
    EXPECT_EQ(p->pickerViewTitleForRowForComponent(*p->pickerView(), 0, 0), "January");
    auto time = make(ui::DatePickerMode::Time);
    // 60 / 15 gives four rows, 0, 15, 30 and 45, so row 3 reads "45".
    time->setMinuteInterval(15);
    EXPECT_EQ(time->pickerViewNumberOfRowsInComponent(*time->pickerView(), 1), 4u);
    EXPECT_EQ(time->pickerViewTitleForRowForComponent(*time->pickerView(), 3, 1), "45");
}

}  // namespace
