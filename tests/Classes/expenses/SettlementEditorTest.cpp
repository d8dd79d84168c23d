#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SettlementScreenTest.h"
#include "expenses/AISettlementEditViewController.h"
#include "expenses/BizSettlement.h"
#include "expenses/SettlementDateText.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/Button.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Label.h"

namespace {

// Keeps the settlements it is told about in order and with repeats, so comparing with a list of
// one also shows that the call came once.
struct RecordingEditorDelegate : AISettlementEditViewControllerDelegate {
    std::vector<std::shared_ptr<APSettlement>> aborted, finished;
    bool answersDidAbortCreatingSettlement() const override { return true; }
    void didAbortCreatingSettlement(const std::shared_ptr<APSettlement>& settlement) override { aborted.push_back(settlement); }
    bool answersDidFinishCreatingSettlement() const override { return true; }
    void didFinishCreatingSettlement(const std::shared_ptr<APSettlement>& settlement) override { finished.push_back(settlement); }
};

class SettlementEditorTest : public expensestest::SettlementScreenTest {
protected:
    void TearDown() override {
        // The fixture lets go of the form before the base class takes the screens down.
        editor.reset();
        SettlementScreenTest::TearDown();
    }
    // A new settlement as the list presents it: the form alone in its own navigation controller.
    void openNew() {
        settlement = BizSettlement::settlement();
        editor = std::make_shared<AISettlementEditViewController>();
        editor->setSettlement(settlement);
        editor->setIsNewSettlement(true);
        editor->setDelegate(delegate);
        auto stack = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
        // A failed assertion leaves this helper alone and not the test that called it, so the test
        // goes on with the form not presented.
        ASSERT_TRUE(stack);
        stack->setViewControllers({editor});
        presenter->presentModalViewController(stack, false);
        driver.finishAnimations();
    }
    // An existing settlement as the list pushes it in edit mode.
    void openExisting() {
        editor = std::make_shared<AISettlementEditViewController>();
        editor->setSettlement(settlement);
        // The named screen lies below the form, so a test can tell by its class name that the form
        // has been popped.
        show(std::make_shared<personstest::NamedScreen>("SettlementList"));
        navigation->pushViewController(editor, false);
        driver.finishAnimations();
    }
    std::string barTitle() const {
        auto label = std::dynamic_pointer_cast<ui::Label>(editor->navigationItem()->titleView());
        return label ? label->text() : std::string();
    }
    std::string dateRow() { return editor->dateCell()->editTextField()->text(); }
    // Opens the panel by its row, the second of the first section, and turns the picker. The date
    // stays unconfirmed until the test presses the panel's Save or Abort.
    void pickDate(core::Date date) {
        editor->tableViewDidSelectRowAtIndexPath(*editor->editTableView(), ui::IndexPath{0, 1});
        driver.finishAnimations();
        editor->datePicker()->setDate(date);
    }

    std::shared_ptr<RecordingEditorDelegate> delegate = std::make_shared<RecordingEditorDelegate>();
    std::shared_ptr<APSettlement> settlement;
    std::shared_ptr<AISettlementEditViewController> editor;
};

// A format with the year of the week instead of the calendar year would print 29.12.2014 as
// 29.12.2015 and 01.01.2021 as 01.01.2020. The cases lie on both sides of New Year to catch either
// slip.
TEST_F(SettlementEditorTest, DatesShowTheCalendarYearAlsoWhereTheWeekBelongsToAnotherYear) {
    struct Case {
        // Noon keeps the calendar day the same in time zones up to almost twelve hours away from
        // UTC.
        double seconds;  // noon UTC
        const char* shown;
    };
    const Case cases[] = {
        {1388491200, "31.12.2013"},  // week 1 of 2014
        {1419854400, "29.12.2014"},  // week 1 of 2015
        {1420027200, "31.12.2014"},
        {1577793600, "31.12.2019"},  // week 1 of 2020
        {1735646400, "31.12.2024"},  // week 1 of 2025
        {1767182400, "31.12.2025"},  // week 1 of 2026
        {1609502400, "01.01.2021"},  // week 53 of 2020
        {1798891200, "02.01.2027"},  // week 53 of 2026
    };
    settlement = settlementOf({}, "Trip");
    openExisting();
    for (const auto& c : cases) {
        EXPECT_EQ(SettlementDateText::text(core::Date(c.seconds)), c.shown);
        // One form serves all the cases, so each round also shows that a confirmed date can be
        // replaced by an earlier or a later one.
        pickDate(core::Date(c.seconds));
        ui::Button sender;
        editor->didPressChangeDate(sender);
        driver.finishAnimations();
        EXPECT_EQ(dateRow(), c.shown) << "the date row after the panel's Save";
    }
}

TEST_F(SettlementEditorTest, ThePanelsAbortKeepsTheConfirmedDate) {
    settlement = settlementOf({}, "Trip");
    // 31.12.2024 is the confirmed date; the picker is then turned to 01.01.2021 and that choice is
    // given up.
    settlement->setCreationDate(core::Date(1735646400));
    openExisting();
    EXPECT_EQ(dateRow(), "31.12.2024");

    pickDate(core::Date(1609502400));
    auto window = ui::Application::shared().keyWindow();
    // The panel hangs in the window and not in the form's view, with its lower edge on the
    // window's.
    ASSERT_EQ(editor->pickerView()->superview(), window);
    EXPECT_DOUBLE_EQ(editor->pickerView()->frame().maxY(), window->bounds().maxY());
    EXPECT_DOUBLE_EQ(editor->overlayView()->alpha(), AISettlementEditViewController::kOverlayAlpha);
    ui::Button sender;
    editor->didPressCancelChangeDate(sender);
    driver.finishAnimations();
    EXPECT_FALSE(editor->pickerView()->superview()) << "the panel leaves the window once it has slid down";
    EXPECT_FALSE(editor->overlayView()->superview());
    EXPECT_EQ(dateRow(), "31.12.2024");
    // The picker itself goes back as well, so opening the panel again would start from the
    // confirmed date.
    EXPECT_EQ(editor->datePicker()->date(), core::Date(1735646400));

    // Saving the form after the abort shows that the abandoned date has not stayed behind
    // somewhere to be written now.
    editor->didPressSaveButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(settlement->creationDate(), core::Date(1735646400));
}

TEST_F(SettlementEditorTest, ANewSettlementOpensOnItsTitleWithAbortAndAbortThrowsItAway) {
    openNew();
    EXPECT_EQ(barTitle(), "New settlement");
    EXPECT_TRUE(editor->titleCell()->editTextField()->isFirstResponder()) << "the keyboard is up on the title";
    ASSERT_TRUE(editor->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(AIBaseViewController::buttonOfItem(*editor->navigationItem()->leftBarButtonItem())->titleForState(ui::ControlStateNormal),
              "Cancel");
    // The settlement was created without setting a date, and opening the form fills it in before
    // anything is saved.
    EXPECT_TRUE(settlement->creationDate()) << "a settlement without date gets today's";
    EXPECT_EQ(dateRow(), SettlementDateText::text(core::Date::now()));
    EXPECT_EQ(editor->trackMainPath(), "") << "opened from no list";

    ui::Button sender;
    editor->didPressCloseButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(delegate->aborted, (std::vector<std::shared_ptr<APSettlement>>{settlement}));
    // Either state counts as thrown away: marked as deleted, or already detached from its context.
    EXPECT_TRUE(settlement->isDeleted() || !settlement->managedObjectContext());
    EXPECT_FALSE(presenter->presentedViewController());
    // Saving first makes the search below speak for the store after the deletion, not for a change
    // still pending.
    save();
    auto stored = APCoreData::searchObjectsInContext(APSettlement::kEntityName, std::nullopt, "", true,
                                                     APCoreData::sharedInstance()->managedObjectContext());
    // A search that gives no result at all does not pass for an empty one.
    EXPECT_TRUE(stored && stored->empty());
}

TEST_F(SettlementEditorTest, AnExistingSettlementOpensWithBackAndSaveWritesTheFields) {
    settlement = settlementOf({}, "Trip");
    settlement->setNote("old");
    save();
    openExisting();
    EXPECT_EQ(barTitle(), "Edit settlement");
    EXPECT_FALSE(editor->titleCell()->editTextField()->isFirstResponder());
    // Both fields are changed before Back, so a form that wrote while leaving would turn the title
    // from Trip to empty.
    editor->titleCell()->editTextField()->setText("");
    editor->noteCell()->editTextView()->setText("Ferry at 9");
    ui::Button sender;
    editor->didPressBackButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(settlement->title(), "Trip") << "Back writes nothing";

    // A second form starts from the stored values, so the fields have to be filled in again before
    // Save.
    openExisting();
    editor->titleCell()->editTextField()->setText("");
    editor->noteCell()->editTextView()->setText("Ferry at 9");
    editor->didPressSaveButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(settlement->title(), "") << "an empty title is saved as empty";
    EXPECT_EQ(settlement->note(), "Ferry at 9");
    EXPECT_EQ(navigation->topViewController()->className(), "SettlementList");
}

}  // namespace
