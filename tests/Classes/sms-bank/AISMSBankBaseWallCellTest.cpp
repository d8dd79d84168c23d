/*
 * Checks the behaviour that the SMS bank's form cards share: the choices a fresh form starts with,
 * text entry, moving between fields, and the pick lists that slide over a card. Each test launches
 * the app, stores the accounts or friends it needs and only then creates the card, because the
 * starting choices come from what is stored. A row holds the chosen value and its cell shows it,
 * so many tests look at both. Changes that slide a list away are read after settle().
 */
#include <gtest/gtest.h>

#include "SMSBankScreenTest.h"
#include "sms-bank/AISMSBankChecklistWallCell.h"
#include "sms-bank/AISMSBankPayWallCell.h"

namespace {

using smsbanktest::SMSBankScreenTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AISMSBankBaseWallCellTest : public SMSBankScreenTest {};

TEST_F(AISMSBankBaseWallCellTest, AFreshTransferFormTakesTheFirstTwoOwnAccountsByName) {
    launch();
    // Stored in reverse order of name, so the result shows sorting and not the order of creation.
    ownAccount("Sparing");
    ownAccount("Brukskonto");
    auto transfer = card("AISMSBankTransactionWallCell");
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(rowAt(*transfer, 0)->account()->accountName(), "Brukskonto");
    EXPECT_EQ(rowAt(*transfer, 1)->account()->accountName(), "Sparing");
    EXPECT_EQ(cellFor(*transfer, 0)->subTopic()->text(), "Brukskonto");
}

TEST_F(AISMSBankBaseWallCellTest, WithOneOwnAccountTheToAccountStaysEmpty) {
    launch();
    ownAccount("Sparing");
    auto transfer = card("AISMSBankTransactionWallCell");
    EXPECT_EQ(rowAt(*transfer, 0)->account()->accountName(), "Sparing");
    // The only account is already taken by the first row and is not used twice.
    EXPECT_EQ(rowAt(*transfer, 1)->account(), nullptr);
    EXPECT_EQ(cellFor(*transfer, 1)->subTopic()->text(), "Choose account") << "the description stands in";
}

TEST_F(AISMSBankBaseWallCellTest, AFreshPayFormTakesTheFirstSMSFriendBySMSName) {
    launch();
    // Again stored out of order: "anna" comes before "zoe" by SMS name.
    smsFriend("zoe", "Zoe");
    smsFriend("anna", "Anna");
    auto pay = card("AISMSBankPayWallCell");
    EXPECT_EQ(rowAt(*pay, 0)->person()->nickName(), "anna");
    EXPECT_EQ(cellFor(*pay, 1)->inputField()->text(), "0") << "an untouched amount shows 0";
}

TEST_F(AISMSBankBaseWallCellTest, TheAmountFieldEmptiesOnFocusFiltersTypingAndStoresOnEnd) {
    launch();
    auto pay = card("AISMSBankPayWallCell");
    auto amount = cellFor(*pay, 1);
    ASSERT_TRUE(amount && amount->inputField());
    // The tag is the row kind plus 4096, so the kind can be worked out from the field alone.
    EXPECT_EQ(amount->inputField()->tag(), 4096 + SMSBankRowKindAmount);
    tapRow(*pay, 1);
    EXPECT_TRUE(amount->inputField()->isFirstResponder());
    // The 0 shown in an untouched field is gone on focus, so typing starts from an empty text.
    EXPECT_EQ(amount->inputField()->text(), "");
    EXPECT_EQ(host->shows, 1);
    // The leading 0 does not stay and the x is refused, while a 0 after another digit is kept,
    // which leaves "50".
    for (const char* typed : {"0", "5", "x", "0"}) driver.type(typed);
    EXPECT_EQ(amount->inputField()->text(), "50");
    EXPECT_EQ(rowAt(*pay, 1)->cellAmount(), std::nullopt) << "stored only when editing ends";
    // Giving up focus ends the editing, which hides the host's input aid once and writes the text
    // to the row.
    amount->inputField()->resignFirstResponder();
    EXPECT_EQ(host->hides, 1);
    EXPECT_EQ(rowAt(*pay, 1)->cellAmount(), "50");
}

TEST_F(AISMSBankBaseWallCellTest, ReturningFromAnEmptyAmountShowsZeroAgain) {
    launch();
    auto pay = card("AISMSBankPayWallCell");
    auto amount = cellFor(*pay, 1);
    tapRow(*pay, 1);
    // Called directly, as the field would do on Return. Nothing was typed after the tap emptied
    // the field, so the 0 has to come back.
    amount->textFieldShouldReturn(*amount->inputField());
    EXPECT_EQ(amount->inputField()->text(), "0");
    EXPECT_FALSE(amount->inputField()->isFirstResponder());
}

TEST_F(AISMSBankBaseWallCellTest, NextAndPreviousMoveBetweenTheFieldsOfTheForm) {
    launch();
    auto max500 = card("AISMSBankMax500WallCell");
    auto account = cellFor(*max500, 0);
    tapRow(*max500, 0);
    ui::SegmentedControl next({"Previous", "Next"});
    // Segment 1 is Next. The control keeps this selection, so each call below means Next again,
    // going from row 0 to 1 to 2 and then staying there.
    next.setSelectedSegmentIndex(1);
    account->nextPrevHandlerDidChange(next);
    EXPECT_TRUE(cellFor(*max500, 1)->inputField()->isFirstResponder());
    cellFor(*max500, 1)->nextPrevHandlerDidChange(next);
    EXPECT_TRUE(cellFor(*max500, 2)->inputField()->isFirstResponder());
    cellFor(*max500, 2)->nextPrevHandlerDidChange(next);
    EXPECT_TRUE(cellFor(*max500, 2)->inputField()->isFirstResponder()) << "Next from the message goes nowhere";
}

TEST_F(AISMSBankBaseWallCellTest, APasswordIsNeverWrittenToItsRow) {
    launch();
    auto baltic = card("AISMSBankBalticBalance");
    ASSERT_NE(baltic, nullptr);
    auto password = cellFor(*baltic, 1);
    ASSERT_TRUE(password && password->inputField());
    EXPECT_TRUE(password->inputField()->isSecureTextEntry());
    tapRow(*baltic, 1);
    driver.type("secret");
    password->inputField()->resignFirstResponder();
    // The row is a stored object, so none of its text values may hold the password after editing
    // ends.
    auto row = rowAt(*baltic, 1);
    EXPECT_EQ(row->cellMessage(), std::nullopt);
    EXPECT_EQ(row->cellAmount(), std::nullopt);
    EXPECT_EQ(row->cellAccountNo(), std::nullopt);
    // The card hands out the field itself, which is where the password can still be read.
    EXPECT_EQ(baltic->passwordTextField(), password->inputField());
}

TEST_F(AISMSBankBaseWallCellTest, APickListSlidesInWithTheCurrentChoiceCheckedAndATapChangesIt) {
    launch();
    ownAccount("Lønn");
    auto balance = card("AISMSBankBalanceWallCell");
    tapRow(*balance, 0);
    auto list = std::dynamic_pointer_cast<AISMSBankChecklistWallCell>(balance->checklistCell());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->checklistHeader(), "Choose account");
    EXPECT_EQ(list->contentView()->frame().x(), 0) << "slid over the card";
    using Entry = SMSBankScreenTest::Entry;
    // The two fixed entries come before the stored account, and the check mark is on the main
    // account, the form's current choice.
    EXPECT_EQ(entries(*list), (std::vector<Entry>{{"Main account", true}, {"All accounts", false}, {"Lønn", false}}));

    // Opening another list while one is open does nothing.
    tapRow(*balance, 0);
    EXPECT_EQ(balance->checklistCell(), list);

    // Rows count from 0, so row 2 is "Lønn", after the two fixed entries.
    list->tableViewDidSelectRowAtIndexPath(*list->wallCellTableView(), ui::IndexPath::forRow(2, 0));
    // The list must finish sliding out before the card lets go of it and the form shows the new
    // choice.
    settle();
    EXPECT_EQ(balance->checklistCell(), nullptr);
    EXPECT_EQ(rowAt(*balance, 0)->account()->accountName(), "Lønn");
    EXPECT_EQ(cellFor(*balance, 0)->subTopic()->text(), "Lønn") << "the form shows the choice once the list has gone";
    // The row's object is changed in its context, but picking an entry does not save that context.
    EXPECT_TRUE(rowAt(*balance, 0)->managedObjectContext()->hasChanges()) << "the choice is not saved";
}

TEST_F(AISMSBankBaseWallCellTest, TheBackButtonClosesThePickListUnchanged) {
    launch();
    ownAccount("Lønn");
    auto balance = card("AISMSBankBalanceWallCell");
    // Kept to compare the account itself afterwards, not just its name.
    auto before = rowAt(*balance, 0)->account();
    tapRow(*balance, 0);
    ASSERT_NE(balance->checklistCell(), nullptr);
    ASSERT_TRUE(driver.tap(balance->checklistCell()->backButton()));
    settle();
    EXPECT_EQ(balance->checklistCell(), nullptr);
    EXPECT_EQ(rowAt(*balance, 0)->account(), before);
}

TEST_F(AISMSBankBaseWallCellTest, AnEmptyChoiceChecksNoEntry) {
    launch();
    ownAccount("Sparing");
    auto transfer = card("AISMSBankTransactionWallCell");
    // With one own account the second row starts empty, which is the state this test needs.
    ASSERT_EQ(rowAt(*transfer, 1)->account(), nullptr);
    tapRow(*transfer, 1);
    auto list = transfer->checklistCell();
    ASSERT_NE(list, nullptr);
    using Entry = SMSBankScreenTest::Entry;
    // "Sparing" is offered although the first row already uses it, and neither "Main account" nor
    // "All accounts" appears here.
    EXPECT_EQ(entries(*list), (std::vector<Entry>{{"Sparing", false}})) << "the to-list holds own accounts only";
}

TEST_F(AISMSBankBaseWallCellTest, TheFriendListShowsSMSNamesWithFullNames) {
    launch();
    smsFriend("kari", "Kari");
    // Ola is stored without being made an SMS friend, so the list must hold one entry and not two.
    storedPerson("Ola");
    auto pay = card("AISMSBankPayWallCell");
    tapRow(*pay, 0);
    auto list = pay->checklistCell();
    ASSERT_NE(list, nullptr);
    // The table has to be laid out before its visible cells can be read.
    list->wallCellTableView()->layoutIfNeeded();
    auto cells = list->wallCellTableView()->visibleCells();
    ASSERT_EQ(cells.size(), 1u);
    auto entry = std::dynamic_pointer_cast<AISMSBankTableViewCell>(cells.front());
    EXPECT_EQ(entry->topic()->text(), "kari");
    EXPECT_EQ(entry->subTopic()->text(), "Kari Nordmann");
    // Kari is the form's choice already, as the first SMS friend, so her entry carries the
    // accessory.
    EXPECT_NE(entry->accessoryView(), nullptr);
}

TEST_F(AISMSBankBaseWallCellTest, TheLedgersPaymentFillsThePayRows) {
    launch();
    auto kari = smsFriend("kari");
    // The cast reaches fillInCellWithPerson, which belongs to the pay card.
    auto pay = std::dynamic_pointer_cast<AISMSBankPayWallCell>(card("AISMSBankPayWallCell"));
    // The amount is handed over as text, and its decimal comma must arrive in the field unchanged.
    pay->fillInCellWithPerson(kari, "125,50", "Middag fredag");
    settle();
    EXPECT_EQ(cellFor(*pay, 0)->subTopic()->text(), "kari");
    EXPECT_EQ(cellFor(*pay, 1)->inputField()->text(), "125,50");
    EXPECT_EQ(cellFor(*pay, 2)->inputField()->text(), "Middag fredag");
}

}  // namespace
