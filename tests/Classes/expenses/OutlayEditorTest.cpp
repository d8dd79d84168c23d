/*
 * Drives the outlay editor as a user would and checks both the screen and the receipt it writes.
 * The fixture stores two currencies and a settlement of three persons, pushes the editor over a
 * plain screen, and lets tests fill in fields, press buttons and save. What is typed or selected
 * stays in the editor until it saves, at which point the amount is converted and the shares are
 * made anew. Saving, going back and deleting all leave the editor, so each test opens it again to
 * continue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SettlementScreenTest.h"
#include "expenses/AISettlementReceiptEditViewController.h"
#include "expenses/AISettlementReceiptPersonCell.h"
#include "expenses/BizReceipt.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NamedImages.h"

namespace {

using expensestest::dec;

// Holds the records and the open editor that the helpers work on; open replaces the editor each
// time it is called.
class OutlayEditorTest : public expensestest::SettlementScreenTest {
protected:
    void SetUp() override {
        SettlementScreenTest::SetUp();
        krone = storedCurrency("NO", "NOK", "1");
        // 10.5 kroner to the dollar, so 100 dollars become 1050.
        dollar = storedCurrency("US", "USD", "10.5");
        owner = storedPerson("Kari", "Owner");
        // The flag makes Kari the payer that the editor preselects for a new outlay.
        owner->setIsOwner(true);
        per = storedPerson("Per");
        ola = storedPerson("Ola");
        settlement = settlementOf({per, owner, ola}, "Lofoten");
        save();
    }
    void TearDown() override {
        // The editor is let go before the base fixture takes down what it was shown in.
        editor.reset();
        SettlementScreenTest::TearDown();
    }
    // The editor pushed over a screen, as the outlays list pushes it.
    void open(const std::shared_ptr<APReceipt>& receipt, bool isNew = false) {
        editor = std::make_shared<AISettlementReceiptEditViewController>();
        editor->setReceipt(receipt);
        // Receipt, flag and title are all handed over before the push, because the view is loaded
        // and filled from them by then.
        editor->setReceiptIsNew(isNew);
        editor->setNavBarTitle(isNew ? "New outlay" : "Outlay");
        // Gives the editor a screen to go back to, which tests recognise by its name.
        show(std::make_shared<personstest::NamedScreen>("Below"));
        navigation->pushViewController(editor, false);
        driver.finishAnimations();
        ASSERT_TRUE(editor->isViewLoaded());
    }
    std::shared_ptr<APReceipt> newOutlay() {
        auto receipt = BizReceipt::receipt();
        receipt->setSettlement(settlement);
        // Everyone in the settlement starts as a sharer; amount and payer are left for the editor
        // to settle.
        receipt->addDebtors(settlement->persons());
        return receipt;
    }
    // Replaces the whole text directly instead of typing it, so it also works on a field the user
    // could not edit.
    void typeAmount(const std::string& text) { editor->amountCell()->editTextField()->setText(text); }
    void saveEditor() {
        // The handler is called directly and needs some button as its sender; it is not the one on
        // screen.
        ui::Button sender;
        editor->saveButtonPressed(sender);
        driver.finishAnimations();
    }
    // Finds a row by full name among the visible cells, so names must differ and the row must be
    // in view; otherwise the result is null. Tests look a row up again after a press instead of
    // relying on the same cell being kept.
    std::shared_ptr<AISettlementReceiptPersonCell> rowOf(const std::shared_ptr<APPerson>& person) {
        for (const auto& cell : editor->editTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<AISettlementReceiptPersonCell>(cell))
                if (row->personLabel()->text() == person->fullName()) return row;
        return nullptr;
    }
    // Payer and sharers have opposite signs, so a complete split adds up to zero. A share without
    // an amount counts as zero.
    static core::Decimal sumOfShares(const std::shared_ptr<APReceipt>& receipt) {
        core::Decimal sum = core::Decimal::zero();
        for (const auto& share : receipt->transactions()) sum = sum + share->amount().value_or(core::Decimal::zero());
        return sum;
    }

    std::shared_ptr<APCurrency> krone, dollar;
    std::shared_ptr<APPerson> owner, per, ola;
    std::shared_ptr<APSettlement> settlement;
    std::shared_ptr<AISettlementReceiptEditViewController> editor;
};

TEST_F(OutlayEditorTest, AForeignAmountIsConvertedAtSaveAndWhatWasTypedIsKept) {
    auto receipt = newOutlay();
    open(receipt, true);
    EXPECT_EQ(editor->creditorSelected(), owner) << "the owner pays unless told otherwise";
    EXPECT_EQ(editor->currency(), krone);
    // A new outlay offers the big save button and no delete button; an existing one has it the
    // other way round.
    EXPECT_TRUE(editor->bigSaveChangesButton()->isHidden() == false && editor->deleteOutlayButton()->isHidden());

    editor->didSelectCurrency(dollar);
    typeAmount("100");
    editor->titleCell()->editTextField()->setText("Whale safari");
    saveEditor();
    EXPECT_EQ(receipt->title(), "Whale safari");
    EXPECT_EQ(receipt->amount(), dec("1050"));
    EXPECT_EQ(receipt->foreignAmount(), dec("100"));
    EXPECT_EQ(receipt->foreignCurrency(), "USD");
    EXPECT_EQ(receipt->creditor(), owner);
    EXPECT_EQ(receipt->transactions().size(), 3u);
    EXPECT_TRUE(sumOfShares(receipt).isZero()) << "the shares balance";
    // 1050 split three ways is 350 each, negative for someone who owes. Kari paid and keeps the
    // positive rest.
    EXPECT_EQ(shareOf(receipt, per), dec("-350"));
    EXPECT_EQ(navigation->topViewController()->className(), "Below") << "the editor went back";

    // Opened again it shows the dollars; saved in kroner it forgets them.
    open(receipt);
    EXPECT_EQ(editor->currency(), dollar);
    EXPECT_EQ(editor->amountCell()->editTextField()->text(), "100,00");
    EXPECT_EQ(editor->headerTitleLabel()->text(), "Outlay: Whale safari");
    // Only the currency changes, while the field still says 100,00. The same number is now read as
    // kroner, giving 100 and not the earlier 1050.
    editor->didSelectCurrency(krone);
    saveEditor();
    EXPECT_EQ(receipt->amount(), dec("100"));
    EXPECT_FALSE(receipt->foreignCurrency());
}

TEST_F(OutlayEditorTest, TheAmountFieldEmptiesItsZeroFiltersTypingAndEndsOnANumber) {
    open(newOutlay(), true);
    auto field = editor->amountCell()->editTextField();
    EXPECT_EQ(field->text(), "0,00");
    // Editing begins and ends through the responder calls, since that is when the field clears or
    // completes its text.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->text(), "") << "the formatter's zero goes when editing begins";
    ASSERT_TRUE(driver.type("12"));
    ASSERT_TRUE(driver.type("."));
    EXPECT_EQ(field->text(), "12,") << "a point is typed as a comma";
    // A true result only says that there was a field to type into; the letter itself is refused,
    // as the unchanged text shows.
    ASSERT_TRUE(driver.type("x"));
    // Sent as one piece: "12,505" would have three decimals, so none of it is taken.
    ASSERT_TRUE(driver.type("505"));
    EXPECT_EQ(field->text(), "12,") << "neither a letter nor a third decimal";
    // Set directly to get a text with nothing before the comma, which ending the editing then
    // completes.
    field->setText(",5");
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(field->text(), "0,50");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setText("");
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(field->text(), "0,00") << "an emptied field shows zero again";
}

TEST_F(OutlayEditorTest, AnOutlayInACurrencyNoLongerStoredOnlyChangesItsTitle) {
    auto receipt = outlay(settlement, "80", per, {per, ola}, "Taxi");
    receipt->setForeignAmount(dec("8"));
    // No currency with this code is stored, so there is no rate to convert a changed amount with.
    receipt->setForeignCurrency("XAU");
    save();
    // Kept to compare the share objects themselves; a new split would show even if its amounts
    // were equal.
    const auto sharesBefore = receipt->transactions();
    open(receipt);
    EXPECT_FALSE(editor->canEditAmountAndCurrency());
    EXPECT_FALSE(editor->textFieldShouldBeginEditing(*editor->amountCell()->editTextField()));
    // The title remains open for editing, as it does not depend on a rate.
    EXPECT_TRUE(editor->textFieldShouldBeginEditing(*editor->titleCell()->editTextField()));
    EXPECT_FALSE(editor->currencyCell()->isUserInteractionEnabled());
    auto row = rowOf(per);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->hasPaidButton()->isUserInteractionEnabled());
    EXPECT_FALSE(row->toPayButton()->isUserInteractionEnabled());

    editor->titleCell()->editTextField()->setText("Taxi home");
    // Puts a number into the locked field all the same, to show that saving ignores it and not
    // merely that typing is blocked.
    typeAmount("999");
    saveEditor();
    EXPECT_EQ(receipt->title(), "Taxi home");
    EXPECT_EQ(receipt->amount(), dec("80"));
    EXPECT_EQ(receipt->foreignCurrency(), "XAU");
    EXPECT_EQ(receipt->transactions(), sharesBefore) << "no new split";
}

TEST_F(OutlayEditorTest, ThePayerIsOneRadioAndTheSharersAreCheckBoxes) {
    open(newOutlay(), true);
    // Kari is already the payer here, through the owner flag.
    auto ownerRow = rowOf(owner);
    auto perRow = rowOf(per);
    ASSERT_TRUE(ownerRow && perRow);
    EXPECT_EQ(ownerRow->hasPaidButton()->imageForState(ui::ControlStateNormal), ui::NamedImages::image("radio_on"));
    EXPECT_EQ(perRow->hasPaidButton()->imageForState(ui::ControlStateNormal), ui::NamedImages::image("radio_off"));

    // Choosing another payer moves the selection, since there is exactly one; pressing the same
    // row again must not leave the outlay without a payer.
    editor->didPressHasPaidButton(*perRow->hasPaidButton());
    EXPECT_EQ(editor->creditorSelected(), per);
    editor->didPressHasPaidButton(*rowOf(per)->hasPaidButton());
    EXPECT_EQ(editor->creditorSelected(), per) << "tapping the payer again changes nothing";
    // The first press takes Ola out of the sharers, the second puts her back.
    editor->didPressToPayButton(*rowOf(ola)->toPayButton());
    // Kari comes before Per although the settlement was given Per first; the list follows the
    // names.
    EXPECT_EQ(editor->debtorsSelected(), (std::vector<std::shared_ptr<APPerson>>{owner, per}));
    EXPECT_EQ(rowOf(ola)->toPayButton()->imageForState(ui::ControlStateNormal), ui::NamedImages::image("check_off"));
    editor->didPressToPayButton(*rowOf(ola)->toPayButton());
    EXPECT_EQ(editor->debtorsSelected().size(), 3u);

    editor->didSelectPerson(nullptr);
    editor->didSelectPerson(per);
    EXPECT_EQ(editor->personsAvailable().size(), 3u) << "nobody and a listed person change nothing";
    auto anna = storedPerson("Anna");
    editor->didSelectPerson(anna);
    // Anna sorts before Kari, so she lands at the front, and she is ticked as a sharer at once.
    EXPECT_EQ(editor->personsAvailable().front(), anna) << "a new person joins in name order";
    EXPECT_EQ(editor->debtorsSelected().front(), anna);
}

TEST_F(OutlayEditorTest, BackThrowsAwayANewOutlayOnlyAndDeleteRemovesAnExistingOne) {
    auto kept = outlay(settlement, "40", per, {per, ola}, "Coffee");
    save();
    open(kept);
    EXPECT_FALSE(editor->deleteOutlayButton()->isHidden());
    EXPECT_TRUE(editor->bigSaveChangesButton()->isHidden());
    // Typed but not saved, so it must be gone after going back.
    typeAmount("41");
    ui::Button sender;
    editor->didPressBackButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(kept->amount(), dec("40")) << "Back writes nothing";
    EXPECT_EQ(settlement->receipts().size(), 1u);

    // The new outlay belongs to the settlement as soon as it is made, so going back has to remove
    // it actively to bring the count to one again.
    auto fresh = newOutlay();
    open(fresh, true);
    editor->didPressBackButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(settlement->receipts().size(), 1u) << "the new outlay is gone";

    open(kept);
    editor->didPressDeleteExpenseButton(sender);
    driver.finishAnimations();
    EXPECT_TRUE(settlement->receipts().empty());
    // Counted over the whole store, so shares left behind by a deleted receipt would be found as
    // well.
    EXPECT_EQ(storedTransactionCount(), 0u);
}

}  // namespace
