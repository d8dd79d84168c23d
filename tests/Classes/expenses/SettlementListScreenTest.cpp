#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SettlementScreenTest.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "expenses/AISettlementCell.h"
#include "expenses/AISettlementEditViewController.h"
#include "expenses/AISettlementListViewController.h"
#include "expenses/AISettlementViewController.h"
#include "expenses/BizSettlement.h"
#include "persons/AIPersonEditViewController.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIHelpViewController.h"
#include "ui/AlertView.h"
#include "ui/Button.h"

namespace {

class SettlementListScreenTest : public expensestest::SettlementScreenTest {
protected:
    std::shared_ptr<AISettlementListViewController> showList() { return show(std::make_shared<AISettlementListViewController>()); }
    // The list waits for this notification before it asks for the owner's profile, so the tests
    // decide when that moment comes.
    void finishOpenAnimation() {
        core::NotificationCenter::defaultCenter().post(AIAppletTransitionViewController::kFinishedOpenAnimationNotification);
        driver.finishAnimations();
    }
    std::shared_ptr<APPerson> storedOwner() {
        auto owner = storedPerson("Ola", "Nordmann");
        // The owner mark is set after the person was stored and needs a save of its own.
        owner->setIsOwner(true);
        save();
        return owner;
    }
    // Starts a new settlement: the editor presented in its own navigation controller.
    std::shared_ptr<AISettlementEditViewController> startNewSettlement(AISettlementListViewController& list) {
        ui::Button sender;
        list.didPressAddButton(sender);
        // The run loop follows the animations to carry out work they leave behind. The result is
        // null when no navigation controller with a settlement editor on top has been presented,
        // so callers assert on it before use.
        driver.finishAnimations();
        driver.runUntilIdle();
        auto presented = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
        return presented ? std::dynamic_pointer_cast<AISettlementEditViewController>(presented->topViewController()) : nullptr;
    }
    // Counts what a search of the context finds, apart from what the list says it shows. A search
    // without a result counts as zero.
    static std::size_t storedSettlementCount() {
        auto all = APCoreData::searchObjectsInContext(APSettlement::kEntityName, std::nullopt, "", true,
                                                      APCoreData::sharedInstance()->managedObjectContext());
        return all ? all->size() : 0;
    }
};

// Both rounds get the introduction, but the profile editor follows in the round without an owner
// only.
TEST_F(SettlementListScreenTest, TheFirstOpeningIntroducesTheAppletAndThenAsksForTheOwnProfileOnlyWithoutAnOwner) {
    for (bool ownerStored : {false, true}) {
        SCOPED_TRACE(ownerStored ? "with an owner" : "without an owner");
        // Each round starts from fresh stores and without the mark that the introduction was
        // shown; otherwise the second round would find what the first left.
        freshStores();
        core::UserDefaults::standard()->removeObjectForKey(BizReceipt::kSettlementShownKey);
        if (ownerStored) storedOwner();
        auto list = showList();
        auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        // Searching backwards from position 0 can match at the very start only, so this tests how
        // the message begins.
        EXPECT_EQ(alerts.back()->message().rfind("Keep track of shared expenses", 0), 0u) << alerts.back()->message();
        EXPECT_FALSE(navigation->presentedViewController()) << "nothing before the open animation has ended";
        ui::AlertView::dismissAllWithoutNotifying();

        finishOpenAnimation();
        auto presented = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
        auto editor = presented ? std::dynamic_pointer_cast<AIPersonEditViewController>(presented->topViewController()) : nullptr;
        EXPECT_EQ(editor != nullptr, !ownerStored);
        if (editor) {
            // The person being edited is already marked as owner and is the one the list holds,
            // before anything has been typed.
            EXPECT_TRUE(editor->person()->isOwner());
            EXPECT_EQ(editor->editStyle(), AIPersonEditStyleFirstOwnProfile);
            EXPECT_EQ(list->owner(), editor->person());
            navigation->dismissModalViewControllerAnimated(false);
        }
        // The round's list leaves the window before the next one is built on fresh stores.
        window->setRootViewController(presenter);
        driver.finishAnimations();
    }
    // The introduction shows once.
    showList();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

TEST_F(SettlementListScreenTest, ASavedNewSettlementOpensAtOnceAndACancelledOneIsGone) {
    auto owner = storedOwner();
    auto list = showList();
    ui::AlertView::dismissAllWithoutNotifying();

    auto cancelled = startNewSettlement(*list);
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->isNewSettlement());
    ui::Button sender;
    // Closing deletes the settlement made for the editor, so the list is as empty as before and
    // shows its big button again.
    cancelled->didPressCloseButton(sender);
    driver.finishAnimations();
    driver.runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), list) << "a cancelled settlement does not open";
    EXPECT_EQ(list->settlementCount(), 0u);
    EXPECT_EQ(storedSettlementCount(), 0u);
    EXPECT_FALSE(list->bigSettlementButton()->isHidden());

    auto editor = startNewSettlement(*list);
    ASSERT_TRUE(editor);
    // The size is asserted first because front() on an empty list would be undefined.
    ASSERT_EQ(editor->settlement()->persons().size(), 1u);
    EXPECT_EQ(editor->settlement()->persons().front(), owner) << "the owner takes part in a new settlement";
    editor->titleCell()->editTextField()->setText("Lofoten");
    // Save dismisses the editor, and the list opens the settlement when it shows again. Both steps
    // have to finish before the top of the stack is read.
    editor->didPressSaveButton(sender);
    driver.finishAnimations();
    driver.runUntilIdle();
    auto opened = std::dynamic_pointer_cast<AISettlementViewController>(navigation->topViewController());
    ASSERT_TRUE(opened) << "a saved settlement opens when the list shows again";
    EXPECT_EQ(opened->settlement()->title(), "Lofoten");
    EXPECT_TRUE(opened->hideNavigationBarOnLoad());
    EXPECT_TRUE(opened->navigationItem()->leftBarButtonItem()) << "the screen has appeared";
    EXPECT_TRUE(opened->navigationItem()->titleView()) << "its first tab has filled the bar";
    EXPECT_EQ(storedSettlementCount(), 1u);
    // The list forgets the settlement once it is opened; if it were kept, a later return to the
    // list could open it again.
    EXPECT_FALSE(list->recentlyAddedSettlement());
}

// The same row leads to two places: the settlement itself, or in edit mode the editor, which is
// pushed on the stack and not presented as for a new settlement.
TEST_F(SettlementListScreenTest, ARowOpensTheSettlementAndInEditModeItsEditor) {
    auto settlement = settlementOf({storedPerson("Kari")}, "Hytte");
    save();
    auto list = showList();
    ui::AlertView::dismissAllWithoutNotifying();
    auto& table = *list->settlementTableView();
    list->tableViewDidSelectRowAtIndexPath(table, {0, 0});
    driver.finishAnimations();
    auto opened = std::dynamic_pointer_cast<AISettlementViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->settlement(), settlement);
    // The path is optional and is read through below, so a missing one has to stop the test here.
    ASSERT_TRUE(opened->navigationPath());
    EXPECT_TRUE(opened->navigationPath()->ends_with("/SettlementListViewControllerEdit"))
        << "the outlays tab tracks by how the settlement was opened: " << *opened->navigationPath();
    // Back to the list first, so that the screen on top afterwards is the one the second tap
    // pushed.
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();

    ui::Button sender;
    list->didPressEditButton(sender);
    list->tableViewDidSelectRowAtIndexPath(table, {0, 0});
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AISettlementEditViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->settlement(), settlement);
    EXPECT_FALSE(editor->isNewSettlement());
}

TEST_F(SettlementListScreenTest, EditModeHelpAndANewSettlementAreTrackedUnderTheAppletsPath) {
    settlementOf({storedPerson("Kari")}, "Hytte");
    save();
    auto list = showList();
    ui::AlertView::dismissAllWithoutNotifying();
    // Capturing starts once the list is up, so the log holds just what the presses below write.
    core::LogCapture log;
    ui::Button sender;
    list->didPressEditButton(sender);
    EXPECT_TRUE(log.contains("/VurIrorevuze/Rediger/"));
    // The path for leaving edit mode contains the one for entering it, so finding the shorter path
    // proves nothing by itself. This check shows that the first press did not already log the
    // longer one.
    EXPECT_FALSE(log.contains("/VurIrorevuze/Rediger/Ferdig/"));
    list->didPressEditButton(sender);
    EXPECT_TRUE(log.contains("/VurIrorevuze/Rediger/Ferdig/"));

    list->didPressHelpButton(sender);
    driver.finishAnimations();
    EXPECT_TRUE(log.contains("/VurIrorevuze/Hjelp/"));
    auto helpStack = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    auto help = helpStack ? std::dynamic_pointer_cast<AIHelpViewController>(helpStack->topViewController()) : nullptr;
    ASSERT_TRUE(help);
    EXPECT_NE(help->HTMLString().find("Split the bill"), std::string::npos);
    // startNewSettlement looks at whatever is presented, so the help has to be gone before it is
    // called.
    navigation->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();

    startNewSettlement(*list);
    EXPECT_TRUE(log.contains("/VurIrorevuze/Nytt oppgjoer/"));
}

// With no rows left there is nothing to edit: the list leaves edit mode by itself, hides the edit
// button and the table, and shows the message with the big button in place of the small one.
TEST_F(SettlementListScreenTest, DeletingTheLastSettlementLeavesEditMode) {
    settlementOf({storedPerson("Kari")}, "Hytte");
    save();
    auto list = showList();
    ui::AlertView::dismissAllWithoutNotifying();
    EXPECT_TRUE(list->bigSettlementButton()->isHidden());
    EXPECT_FALSE(list->editButton()->isHidden());

    ui::Button sender;
    list->didPressEditButton(sender);
    ASSERT_TRUE(list->settlementTableView()->isEditing());
    EXPECT_EQ(list->editButton()->titleForState(ui::ControlStateNormal), "Done");
    list->tableViewCommitEditingStyleForRowAtIndexPath(*list->settlementTableView(), ui::TableViewCellEditingStyle::Delete,
                                                       ui::IndexPath{0, 0});
    // The checks wait for the run loop, so that changes the deletion puts off are made before they
    // are read.
    driver.runUntilIdle();

    EXPECT_FALSE(list->settlementTableView()->isEditing());
    EXPECT_EQ(list->editButton()->titleForState(ui::ControlStateNormal), "Edit");
    EXPECT_TRUE(list->editButton()->isHidden());
    EXPECT_FALSE(list->bigSettlementButton()->isHidden());
    EXPECT_TRUE(list->settlementButton()->isHidden());
    EXPECT_FALSE(list->messageLabel()->isHidden());
    EXPECT_TRUE(list->settlementTableView()->isHidden());
}

// The row shows the number of participants, here 2 for Kari and Per, and not their names. With the
// year of the week the dates would read 30.12.2025 and 01.01.2020.
TEST_F(SettlementListScreenTest, ARowShowsTheTitleOrNoTitleTheParticipantsAndTheCalendarYear) {
    auto untitled = settlementOf({storedPerson("Kari"), storedPerson("Per")}, "");
    untitled->setCreationDate(core::Date(1735560000));  // 30 December 2024, in week 1 of 2025
    auto titled = settlementOf({storedPerson("Ola")}, "alps");
    titled->setCreationDate(core::Date(1609502400));  // 1 January 2021, in week 53 of 2020
    save();
    auto list = showList();
    ui::AlertView::dismissAllWithoutNotifying();
    auto& table = *list->settlementTableView();
    auto first = std::dynamic_pointer_cast<AISettlementCell>(list->tableViewCellForRowAtIndexPath(table, {0, 0}));
    auto second = std::dynamic_pointer_cast<AISettlementCell>(list->tableViewCellForRowAtIndexPath(table, {0, 1}));
    // Both casts are checked before use: a cell of another kind would give null.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->titleLabel()->text(), "No title") << "the empty title sorts first";
    EXPECT_EQ(first->personCountLabel()->text(), "2");
    EXPECT_EQ(first->dateLabel()->text(), "30.12.2024");
    EXPECT_EQ(second->titleLabel()->text(), "alps");
    EXPECT_EQ(second->dateLabel()->text(), "01.01.2021");
}

}  // namespace
