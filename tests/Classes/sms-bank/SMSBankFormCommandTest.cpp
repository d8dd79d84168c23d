/*
 * Drives the form cards as a user would, with taps and typed text, and reads the outcome from the
 * host, which collects messages and presented controllers. A form takes its values from its rows,
 * or from the password field, and the footer button turns them into a command or an alert. Every
 * test launches first, because the forms need the default rows. settle() follows the actions so
 * that their effects are complete before the checks, and a TrackingRecorder must exist before the
 * action it is to record.
 */
#include <gtest/gtest.h>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "SMSBankScreenTest.h"
#include "sms-bank/AIAccountEditViewController.h"
#include "sms-bank/AISMSBankInfoView.h"
#include "sms-bank/AISMSBankMax500WallCell.h"
#include "ui/NavigationController.h"
#include "sms-bank/AISMSPasswordAccountWallCell.h"
#include "sms-bank/AISMSBankWallView.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/BizMessageSMS.h"
#include "sms-bank/SMSBankTracking.h"

namespace {

using smsbanktest::SMSBankScreenTest;

class SMSBankFormCommandTest : public SMSBankScreenTest {
protected:
    // Taps the footer button, which sends the form's command. A failed tap ends only this helper,
    // so the calling test goes on to its own checks.
    void press(AISMSBankBaseWallCell& form) {
        ASSERT_TRUE(driver.tap(form.footerButton()));
        settle();
    }
    // The messages pile up over a test in the order they were sent, so several presses can be
    // compared as one list.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& message : host->messages) out.push_back(message.text);
        return out;
    }
};

TEST_F(SMSBankFormCommandTest, BalanceTransferAndPayComposeTheirCommands) {
    launch();
    auto lonn = ownAccount("Lønn");
    ownAccount("Sparing");
    auto kari = smsFriend("kari");

    auto balance = card("AISMSBankBalanceWallCell");
    press(*balance);  // the primary account is the default
    // The same card is pressed again after its row has changed, so the command must be composed
    // from the row at the time of the press.
    rowAt(*balance, 0)->setAccount(lonn);
    press(*balance);

    auto transfer = card("AISMSBankTransactionWallCell");
    // Only the amount is set. The accounts come from the defaults, the own accounts in name order:
    // "Lønn" as from-account and "Sparing" as to-account.
    rowAt(*transfer, 2)->setCellAmount(std::string("250"));
    press(*transfer);

    auto pay = card("AISMSBankPayWallCell");
    press(*pay);
    EXPECT_EQ(texts(), (std::vector<std::string>{"SALDO", "SALDO Lønn", "OVERFØR Lønn Sparing 250", "BETAL kari 0 "}));
    // Both values describe the message sent last, here the payment, and not the three before it.
    EXPECT_EQ(BizMessageSMS::sharedInstance()->pageForSendtSMS(), "FamOgVennebet");
    EXPECT_EQ(BizMessageSMS::sharedInstance()->appletTitleForSendtSMS(), "SMS-tjenester");
}

TEST_F(SMSBankFormCommandTest, MissingAccountsOrFriendSendNothingAndShowNoAlert) {
    launch();
    // A single own account fills the from side only. These two forms stay silent when something is
    // missing, unlike the forms for at most 500 and for the Baltic commands, which show an alert.
    ownAccount("Sparing");
    press(*card("AISMSBankTransactionWallCell"));  // no to-account
    press(*card("AISMSBankPayWallCell"));          // no SMS friend
    EXPECT_TRUE(host->messages.empty());
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

TEST_F(SMSBankFormCommandTest, AValidTransferOfAtMost500IsSentAndItsFieldsEmptied) {
    launch();
    auto form = card("AISMSBankMax500WallCell");
    tapRow(*form, 0);
    // The blank and the hyphen are dropped as the text goes in, which leaves exactly the 11 digits
    // that the validation asks for. The amount below is the highest one allowed.
    driver.type("1234 5678-901");
    tapRow(*form, 1);
    driver.type("500");
    tapRow(*form, 2);
    driver.type("Kino");
    press(*form);  // ends the message's editing first
    EXPECT_EQ(texts(), (std::vector<std::string>{"OVERFØR 12345678901 500 Kino"}));
    for (int position : {0, 1, 2}) {
        auto row = rowAt(*form, position);
        EXPECT_FALSE(row->cellAccountNo() || row->cellAmount() || row->cellMessage()) << position;
    }
}

TEST_F(SMSBankFormCommandTest, AnInvalidTransferOfAtMost500ShowsTheAlertAndSendsNothing) {
    launch();
    auto form = std::dynamic_pointer_cast<AISMSBankMax500WallCell>(card("AISMSBankMax500WallCell"));
    // Ten digits and 501 each miss their limit by one, so both fields fail and the alert carries
    // the combined message.
    rowAt(*form, 0)->setCellAccountNo(std::string("1234567890"));
    rowAt(*form, 1)->setCellAmount(std::string("501"));
    press(*form);
    EXPECT_TRUE(host->messages.empty());
    ASSERT_NE(form->errorAlert(), nullptr);
    EXPECT_EQ(form->errorAlert()->title(), "Send transfer");
    EXPECT_EQ(form->errorAlert()->message(),
              "Please check both fields. The account number must have 11 digits. The amount must be from 1 to 500.");
    EXPECT_EQ(rowAt(*form, 1)->cellAmount(), "501") << "nothing is cleared";
}

TEST_F(SMSBankFormCommandTest, TheBalticCommandCarriesThePasswordOnlyToTheComposer) {
    launch();
    auto lonn = ownAccount("Lonn");
    auto form = std::dynamic_pointer_cast<AISMSPasswordAccountWallCell>(card("AISMSBankBalticBalance"));
    ASSERT_NE(form, nullptr);
    rowAt(*form, 0)->setAccount(lonn);
    tapRow(*form, 1);
    driver.type("pwd");
    press(*form);
    ASSERT_EQ(host->messages.size(), 1u);
    // After "LZ" and a blank, the password, the letter L and the account name follow without
    // separators: "pwd", "L" and "Lonn" give "pwdLLonn".
    EXPECT_EQ(host->messages.front().text, "LZ pwdLLonn");
    EXPECT_TRUE(host->messages.front().holdsSecret) << "kept off the pasteboard";
    // The password field is emptied once the command is handed over, and the tracking path is
    // built from fixed parts, so the password stays in neither.
    EXPECT_EQ(form->passwordTextField()->text(), "");
    EXPECT_EQ(form->trackingPath(), SMSBankTracking::path("/BalticBalance", ""));
}

TEST_F(SMSBankFormCommandTest, TheBalticFormWithoutAPasswordAlerts) {
    launch();
    auto form = std::dynamic_pointer_cast<AISMSPasswordAccountWallCell>(card("AISMSBankBalticDebitList"));
    // Without a password there is no command to send, so the form shows its alert instead.
    press(*form);
    EXPECT_TRUE(host->messages.empty());
    ASSERT_NE(form->errorAlert(), nullptr);
    EXPECT_EQ(form->errorAlert()->title(), "Missing details");
    EXPECT_EQ(form->passwordTextField()->text(), "");
}

TEST_F(SMSBankFormCommandTest, TheWallTracksTheFormThatComesToTheCentre) {
    launch();
    // Created before the wall, so that no page shown while the wall loads is missed.
    TrackingRecorder recorder;
    auto wall = AISMSBankWallView::create(gfx::Rect(0, 0, 320, 364));
    presenter->view()->addSubview(wall);
    wall->reloadData();
    settle();
    // Each page is brought to the centre in turn. These five scrolls and the jump back leave only
    // four records, because text pages send nothing and index 0 is a text page.
    for (int page = 1; page < 6; ++page) {
        wall->scrollToPageIndexAnimated(page, false);
        settle();
    }
    wall->scrollToPageIndexAnimated(0, false);
    settle();
    std::vector<std::string> pages;
    // Keeps the part from "/SMS-tjenester" on, so the comparison does not depend on what a record
    // has in front of the path.
    for (const auto& record : recorder.records())
        if (record.find("/SMS-tjenester") != std::string::npos) pages.push_back(record.substr(record.find("/SMS-tjenester")));
    EXPECT_EQ(pages, (std::vector<std::string>{"/SMS-tjenester/Småpengebetaling/", "/SMS-tjenester/FamOgVennebet/",
                                               "/SMS-tjenester/Overfoering/", "/SMS-tjenester/SaldoOgBevegelser/"}));
    // Scrolled to the end and back, each index shows its own page.
    EXPECT_EQ(wall->selectedIndex(), 0);
    ASSERT_NE(wall->selectedWallViewCell(), nullptr);
    EXPECT_EQ(wall->selectedWallViewCell()->className(), "SMSBankTextPageCell");
}

TEST_F(SMSBankFormCommandTest, AReleasedWallClearsWhatWasTypedIntoEveryRow) {
    launch();
    auto person = smsFriend("kari");
    row(SMSBankFormMax500, 0)->setCellAccountNo(std::string("12345678901"));
    row(SMSBankFormPay, 1)->setCellAmount(std::string("120"));
    row(SMSBankFormPay, 2)->setCellMessage(std::string("Pizza"));
    row(SMSBankFormPay, 0)->setPerson(person);
    {
        // The wall lives only in this block. Taking it out of its superview gives up the view's
        // hold on it, and the end of the block gives up the test's own, so the clearing has
        // happened by the time the rows are read.
        auto wall = AISMSBankWallView::create(gfx::Rect(0, 0, 320, 364));
        presenter->view()->addSubview(wall);
        wall->reloadData();
        settle();
        wall->removeFromSuperview();
    }
    EXPECT_EQ(row(SMSBankFormMax500, 0)->cellAccountNo(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormPay, 1)->cellAmount(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormPay, 2)->cellMessage(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormPay, 0)->person(), person) << "the choices stay";
}

TEST_F(SMSBankFormCommandTest, TheInformationPanelFlipsOnWithTheFormsTextAndIsTracked) {
    launch();
    TrackingRecorder recorder;
    auto pay = card("AISMSBankPayWallCell");
    ASSERT_TRUE(driver.tap(pay->headerButton()));
    settle();
    std::shared_ptr<AISMSBankInfoView> panel;
    // The panel is added to the card's content view, so it is looked for by type among the
    // subviews there.
    for (const auto& view : pay->contentView()->subviews())
        if (auto found = std::dynamic_pointer_cast<AISMSBankInfoView>(view)) panel = found;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleLabel()->text(), "Information");
    EXPECT_EQ(panel->infoTextView()->text(), rmLocalizedString("SMSBankInfoPayContentKey"));
    // Exactly one record: showing this card outside the wall is not tracked, only opening its
    // information is.
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_NE(recorder.records().front().find("/SMS-tjenester/FamOgVennebet/Informasjon/"), std::string::npos);
    panel->didPressCloseInfoButton();
    settle();
    // The test still holds the panel, so its superview can be read after it has been taken off the
    // card.
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(SMSBankFormCommandTest, ThePickListsAddButtonOpensTheEditorOfANewAccountWithoutStoringOne) {
    launch();
    auto balance = card("AISMSBankBalanceWallCell");
    // Tapping the account row opens the pick list, whose header button is the add button;
    // checklistCell() is null until then.
    tapRow(*balance, 0);
    auto list = balance->checklistCell();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(driver.tap(list->headerButton()));
    settle();
    ASSERT_EQ(host->presented.size(), 1u);
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(host->presented.front());
    ASSERT_NE(navigation, nullptr);
    auto editor = std::dynamic_pointer_cast<AIAccountEditViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    // No account together with the style for a new one tells the editor to start blank. A record
    // inserted at this point would raise the count below from the two predefined accounts to
    // three.
    EXPECT_EQ(editor->aAccount(), nullptr);
    EXPECT_EQ(editor->editStyle(), AIAccountEditViewController::kEditStyleNew);
    EXPECT_EQ(BizSMSBank::allAccounts().size(), 2u) << "nothing stored before a name is saved";
}

}  // namespace
