/*
 * Walks through the SMS bank settings as a user would: the sub-menu opens the list of own accounts
 * or of SMS friends, and from there the tests add, rename and delete entries. The screens live in
 * one navigation controller presented over the window's presenter; a new entry's editor comes up
 * modally, while an existing account's editor is pushed. After an action settle() lets the screens
 * catch up, and the outcome is checked on the screen, in the records of BizSMSBank, or in both.
 */
#include <gtest/gtest.h>

#include "SMSBankScreenTest.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "sms-bank/AIAccountEditViewController.h"
#include "sms-bank/AISMSBankSettingsViewController.h"
#include "sms-bank/AISMSSubMenuViewController.h"
#include "ui/InterfaceLoader.h"
#include "ui/NavigationController.h"

namespace {

using smsbanktest::SMSBankScreenTest;
using List = AISMSBankSettingsViewController::List;

class SMSBankSettingsTest : public SMSBankScreenTest {
protected:
    void SetUp() override {
        SMSBankScreenTest::SetUp();
        launch();
        navigation = ui::InterfaceLoader::load("AINavigationViewController")->first<ui::NavigationController>();
        ASSERT_NE(navigation, nullptr);
        navigation->setViewControllers({std::make_shared<AISMSSubMenuViewController>()});
        presenter->presentModalViewController(navigation, false);
        settle();
    }
    // The removal handler is static and the deletion test's lambda captures locals by reference,
    // so it must be gone before another test deletes a person.
    void TearDown() override {
        BizPerson::setSettlementRemoval(nullptr);
        SMSBankScreenTest::TearDown();
    }
    // The list the sub-menu's row opens.
    std::shared_ptr<AISMSBankSettingsViewController> open(List list) {
        // Works only while the sub-menu is on top, otherwise the result is null; a test that opens
        // a second list pops the first one before.
        auto menu = std::dynamic_pointer_cast<AISMSSubMenuViewController>(navigation->topViewController());
        if (!menu) return nullptr;
        // Row 0 leads to the accounts and row 1 to the friends, both in section 0.
        menu->tableViewDidSelectRowAtIndexPath(*menu->settingsTableView(), ui::IndexPath::forRow(list == List::Accounts ? 0 : 1, 0));
        settle();
        return std::dynamic_pointer_cast<AISMSBankSettingsViewController>(navigation->topViewController());
    }
    // Each visible cell becomes "title|detail": an account without detail text reads "Sparing|", a
    // friend "kari|Kari Nordmann".
    std::vector<std::string> shown(AISMSBankSettingsViewController& screen) {
        std::vector<std::string> texts;
        screen.tableView()->layoutIfNeeded();
        for (const auto& cell : screen.tableView()->visibleCells())
            texts.push_back(cell->textLabel()->text() + "|" + cell->detailTextLabel()->text());
        return texts;
    }
    // The account editor of a new account, as the add button presents it.
    std::shared_ptr<AIAccountEditViewController> newAccountEditor(AISMSBankSettingsViewController& screen) {
        EXPECT_TRUE(driver.tap(screen.addOneElementButton()));
        settle();
        auto modal = std::dynamic_pointer_cast<ui::NavigationController>(screen.presentedViewController());
        // The presented controller may be known to the list or to the navigation controller around
        // it, so both are asked.
        if (!modal) modal = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
        return modal ? std::dynamic_pointer_cast<AIAccountEditViewController>(modal->topViewController()) : nullptr;
    }
    // Predefined accounts are left out, so 0 means the user has none, not that the store is empty.
    static std::size_t ownAccountCount() {
        std::size_t count = 0;
        for (const auto& account : BizSMSBank::allAccounts()) count += account->isPreDefined() ? 0 : 1;
        return count;
    }

    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(SMSBankSettingsTest, TheListsShowOwnAccountsAndSMSFriendsOnly) {
    ownAccount("Sparing");
    smsFriend("kari", "Kari");
    // Ola gets no SMS name and so must be missing from the friends list.
    storedPerson("Ola");
    ASSERT_TRUE(save());
    auto accounts = open(List::Accounts);
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(accounts->topicText(), "My accounts");
    EXPECT_EQ(accounts->addOneElementButton()->currentTitle(), "Add account");
    EXPECT_EQ(shown(*accounts), (std::vector<std::string>{"Sparing|"}));
    navigation->popViewControllerAnimated(false);
    settle();
    auto friends = open(List::Friends);
    EXPECT_EQ(friends->topicText(), "SMS friends");
    EXPECT_EQ(shown(*friends), (std::vector<std::string>{"kari|Kari Nordmann"}));
    EXPECT_EQ(friends->getFetchTypeName(), "APPerson");
}

TEST_F(SMSBankSettingsTest, TheEditButtonComesAndGoesWithTheEntries) {
    auto accounts = open(List::Accounts);
    EXPECT_TRUE(accounts->editButton()->isHidden());
    EXPECT_FALSE(accounts->errorMessage()->isHidden());
    EXPECT_EQ(accounts->addOneElementButton()->frame().x(), 10);
    EXPECT_EQ(accounts->addOneElementButton()->frame().width(), 300);

    auto editor = newAccountEditor(*accounts);
    ASSERT_NE(editor, nullptr);
    driver.type("Sparing");
    ASSERT_TRUE(driver.tap(editor->saveButton()));
    settle();
    EXPECT_FALSE(accounts->editButton()->isHidden());
    EXPECT_EQ(accounts->editButton()->currentTitle(), "Edit");
    // The right edge stays at 310: 10 + 300 without the edit button, 106 + 204 with it.
    EXPECT_EQ(accounts->addOneElementButton()->frame().x(), 106);
    EXPECT_EQ(accounts->addOneElementButton()->frame().width(), 204);
    EXPECT_TRUE(accounts->errorMessage()->isHidden());

    // Deleting the last entry in editing mode leaves editing mode.
    ASSERT_TRUE(driver.tap(accounts->editButton()));
    EXPECT_EQ(accounts->editButton()->currentTitle(), "Done");
    // "Done" is not tapped, so editing can end only through the deletion itself.
    accounts->tableViewCommitEditingStyleForRowAtIndexPath(*accounts->tableView(), ui::TableViewCellEditingStyle::Delete,
                                                            ui::IndexPath::forRow(0, 0));
    settle();
    EXPECT_EQ(ownAccountCount(), 0u);
    EXPECT_FALSE(accounts->isEditingList());
    EXPECT_TRUE(accounts->editButton()->isHidden());
    EXPECT_EQ(accounts->addOneElementButton()->frame().width(), 300);
}

TEST_F(SMSBankSettingsTest, ANewAccountNeedsANameAndKeepsItsLeadingBlanks) {
    auto accounts = open(List::Accounts);
    auto editor = newAccountEditor(*accounts);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->deleteButton()->isHidden());
    // Three blanks count as no name, yet the blanks in front of "Ferie" further down are stored
    // unchanged: the emptiness check must not alter the text that is saved.
    driver.type("   ");
    ASSERT_TRUE(driver.tap(editor->saveButton()));
    settle();
    ASSERT_NE(editor->lastAlert(), nullptr);
    EXPECT_EQ(editor->lastAlert()->title(), "No name");
    EXPECT_EQ(ownAccountCount(), 0u);
    EXPECT_EQ(navigation->presentedViewController() ? 1 : 0, 1) << "the editor stays open";
    editor->lastAlert()->dismissWithClickedButtonIndex(0, false);
    settle();
    editor->nameCell()->editTextField()->setText("  Ferie");
    ASSERT_TRUE(driver.tap(editor->saveButton()));
    settle();
    ASSERT_EQ(ownAccountCount(), 1u);
    // The name is read after the stores are reset, so it has to come from what was saved, not from
    // the object the editor held.
    resetStores();
    EXPECT_EQ(BizSMSBank::accountAtPossition(0)->accountName(), "  Ferie");
}

TEST_F(SMSBankSettingsTest, AnAbortedOrInterruptedNewAccountLeavesNoAccount) {
    auto accounts = open(List::Accounts);
    auto editor = newAccountEditor(*accounts);
    ASSERT_NE(editor, nullptr);
    driver.type("Halv");
    // The app goes to the background: the store is saved with the editor still open.
    ASSERT_TRUE(save());
    // The half-typed name is not yet an account that a save could store, so there is nothing to
    // clean up if the app ends here.
    EXPECT_EQ(ownAccountCount(), 0u);
    editor->didPressAbortButton(*editor);
    settle();
    EXPECT_EQ(ownAccountCount(), 0u);
    EXPECT_EQ(accounts->presentedViewController(), nullptr);
}

TEST_F(SMSBankSettingsTest, AnExistingAccountIsRenamedOnlyOnSave) {
    ownAccount("Sparing");
    ASSERT_TRUE(save());
    auto accounts = open(List::Accounts);
    accounts->tableViewDidSelectRowAtIndexPath(*accounts->tableView(), ui::IndexPath::forRow(0, 0));
    settle();
    auto editor = std::dynamic_pointer_cast<AIAccountEditViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->bannerHeaderLabel()->text(), "Account Sparing");
    editor->nameCell()->editTextField()->setText("Buffer");
    // The typed text stays in the field until save; the record still has the old name.
    EXPECT_EQ(BizSMSBank::accountAtPossition(0)->accountName(), "Sparing");
    ASSERT_TRUE(driver.tap(editor->saveButton()));
    settle();
    EXPECT_EQ(navigation->topViewController(), accounts) << "a pushed editor pops";
    EXPECT_EQ(BizSMSBank::accountAtPossition(0)->accountName(), "Buffer");
    EXPECT_EQ(shown(*accounts), (std::vector<std::string>{"Buffer|"}));
}

TEST_F(SMSBankSettingsTest, AChosenPersonWithoutAnSMSNameOpensTheEditorASecondLater) {
    auto friends = open(List::Friends);
    auto named = smsFriend("kari");
    friends->didSelectPerson(named);
    // 1.1 seconds outlast the one-second delay, so a missing editor here means that none was
    // scheduled.
    driver.advance(1.1);
    EXPECT_EQ(friends->presentedViewController(), nullptr) << "a person with an SMS name adds nothing";

    auto unnamed = storedPerson("Ola");
    friends->didSelectPerson(unnamed);
    driver.advance(0.5);
    EXPECT_EQ(friends->presentedViewController(), nullptr);
    // 0.5 + 0.6 = 1.1 seconds, just past the delay; at 0.5 nothing had opened.
    driver.advance(0.6);
    settle();
    auto modal = std::dynamic_pointer_cast<ui::NavigationController>(friends->presentedViewController());
    ASSERT_NE(modal, nullptr);
    auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(modal->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->person(), unnamed);
    // The editor must insist on both names, since a person without an SMS name would not show in
    // the friends list.
    EXPECT_EQ(editor->requiredInput(), AIPersonRequiredInputSmsNickNameAndFirstName);
}

TEST_F(SMSBankSettingsTest, DeletingAFriendTakesThePersonOutOfEverySettlementFirst) {
    auto kari = smsFriend("kari");
    auto settlement = APCoreData::sharedInstance()->managedObjectContext()->insertNewObject("APSettlement");
    kari->addSettlementsObject(settlement);
    ASSERT_TRUE(save());
    std::vector<bool> stillStored;
    // The handler notes, at the moment it is called, whether the person still exists. One
    // settlement gives one entry, and true means the removal ran before the deletion.
    BizPerson::setSettlementRemoval([&](const std::shared_ptr<APPerson>& who, const std::shared_ptr<store::ManagedObject>&) {
        stillStored.push_back(!who->isDeleted());
    });
    auto friends = open(List::Friends);
    friends->tableViewCommitEditingStyleForRowAtIndexPath(*friends->tableView(), ui::TableViewCellEditingStyle::Delete,
                                                           ui::IndexPath::forRow(0, 0));
    settle();
    EXPECT_EQ(stillStored, (std::vector<bool>{true}));
    // With Kari as the only friend, null here shows that the deletion itself went through as well.
    EXPECT_EQ(BizSMSBank::firstPersonWithSMSName(), nullptr);
}

}  // namespace
