/*
 * Checks how one debt of a settlement is paid or reminded about, from the message texts up to the
 * screens that send them. The fixture builds a trip with an owner and two others, and openDebt
 * turns a debtor, a payee and an amount into a shown debt screen. The tests call the button
 * handlers directly and let the driver finish the animations before they read the result. Amounts
 * go in as decimals with a point and come out as text with a decimal comma. The input rules at the
 * end are plain functions and need no screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SettlementScreenTest.h"
#include "core/NotificationCenter.h"
#include "expenses/AISettlementLedgerMessageConfirmViewController.h"
#include "expenses/AISettlementLedgerTransactionViewController.h"
#include "expenses/FriendPaymentInput.h"
#include "expenses/SettlementDebtMessage.h"
#include "messaging/MessageComposeViewController.h"
#include "persons/BizPerson.h"
#include "shell/BizSettings.h"
#include "shell/AIWallScrollView.h"
#include "sms-bank/AISMSBankPayWallCell.h"
#include "sms-bank/AISMSBankWallView.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankScreenClasses.h"
#include "sms-bank/SMSBankFormRows.h"
#include "sms-bank/SMSBankTypes.h"
#include "ui/AlertView.h"
#include "ui/Keyboard.h"

namespace {

using expensestest::dec;

// Anna is the owner, so a debt of hers opens in pay mode and a debt of Per or Ola in reminder
// mode. Nobody gets a phone number or an SMS name here; a test that needs one sets it.
class SettlementDebtTest : public expensestest::SettlementScreenTest {
protected:
    void SetUp() override {
        SettlementScreenTest::SetUp();
        anna = storedPerson("Anna", "Aas");
        anna->setIsOwner(true);
        per = storedPerson("Per", "Hansen");
        ola = storedPerson("Ola", "Berg");
        trip = settlementOf({anna, per, ola}, "Lofoten");
    }
    void TearDown() override {
        // Alerts a test left open, such as the one asking for an SMS name, go before the base
        // class takes the rest down.
        ui::AlertView::dismissAllWithoutNotifying();
        SettlementScreenTest::TearDown();
    }
    // The screen of the debt the debtor owes the payee, in a stack.
    std::shared_ptr<AISettlementLedgerTransactionViewController> openDebt(const std::shared_ptr<APPerson>& debtor,
                                                                         const std::shared_ptr<APPerson>& payee,
                                                                         const std::string& amount) {
        // The two entries are the ends of a single debt and so carry the same amount: one holds
        // who owes, the other who is owed. They are made by hand, not worked out from outlays, so
        // a test can ask for whatever amount it needs.
        auto from = std::make_shared<APSettlementLedger>();
        from->setPerson(debtor);
        from->setAmount(dec(amount));
        auto to = std::make_shared<APSettlementLedger>();
        to->setPerson(payee);
        to->setAmount(dec(amount));
        auto screen = std::make_shared<AISettlementLedgerTransactionViewController>();
        screen->setFromSettlementLedger(from);
        screen->setToSettlementLedger(to);
        screen->setSettlement(trip);
        // The screen extends this prefix by its mode: a payment by the owner is tracked as
        // /VurIrorevuze/Oppgjoer/Betal, a reminder under /SendPaaminnelse.
        screen->setTrackMainPathPrefix("/VurIrorevuze/Oppgjoer");
        screen->setTrackPage("Oppgjør");
        return show(screen);
    }

    std::shared_ptr<APPerson> anna, per, ola;
    std::shared_ptr<APSettlement> trip;
};

TEST_F(SettlementDebtTest, TheOwnerPaysAndAnyoneElseIsReminded) {
    struct Case {
        std::shared_ptr<APPerson> debtor, payee;
        bool pays;
        const char* title;
        // The label names whoever the message is meant for: the payee when the owner pays, the
        // debtor when someone is reminded. That is Per in all three cases.
        const char* name;
        const char* message;
    };
    const std::vector<Case> cases{
        {anna, per, true, "Pay", "Per Hansen", "Payment for Lofoten.\n\nRegards, Anna Aas"},
        {per, anna, false, "Remind", "Per Hansen", "Remember to pay me NOK 1.234,50 for Lofoten.\n\nRegards, Anna Aas"},
        {per, ola, false, "Remind", "Per Hansen", "Remember to pay Ola Berg NOK 1.234,50 for Lofoten.\n\nRegards, Anna Aas"},
    };
    for (const Case& c : cases) {
        // 1234.5 appears in the reminders as 1.234,50, with a point between the thousands and two
        // decimals. The payment text names no amount.
        auto screen = openDebt(c.debtor, c.payee, "1234.5");
        SCOPED_TRACE(c.message);
        EXPECT_EQ(screen->isPayMode(), c.pays);
        // The two pairs of buttons exclude each other: in pay mode the SMS and mobile bank buttons
        // show and both reminder buttons are hidden, otherwise the reverse.
        EXPECT_EQ(screen->newPaymentFriendlySMSButton()->isHidden(), !c.pays);
        EXPECT_EQ(screen->newPaymentMobilebankButton()->isHidden(), !c.pays);
        EXPECT_EQ(screen->demandPaymentSendSMSButton()->isHidden(), c.pays);
        EXPECT_EQ(screen->demandPaymentSendEmailButton()->isHidden(), c.pays);
        auto title = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem()->titleView());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(screen->toNameLabel()->text(), c.name);
        EXPECT_EQ(screen->messageTextView()->text(), c.message);
        EXPECT_EQ(screen->trackMainPath(), c.pays ? "/VurIrorevuze/Oppgjoer/Betal" : "/VurIrorevuze/Oppgjoer/SendPaaminnelse");
    }
}

// A signature that does not fit is dropped whole, not cut. Kari Berg has 9 characters and 31 + 9 =
// 40 still fits; Kari Bergh has 10, which makes 41, so the text falls back to the bare first
// sentence without its full stop. An empty name gives that same bare text, and an empty title
// leaves out the words "for ...".
TEST_F(SettlementDebtTest, ThePaySignatureGoesOnlyWithinFortyCharacters) {
    struct Case {
        const char* title;
        const char* name;
        const char* message;
    };
    // "Payment for Lofoten.\n\nRegards, " is 31 characters.
    for (const Case& c : {Case{"", "Anna Aas", "Payment.\n\nRegards, Anna Aas"},
                          Case{"Lofoten", "Kari Berg", "Payment for Lofoten.\n\nRegards, Kari Berg"},
                          Case{"Lofoten", "Kari Bergh", "Payment for Lofoten"},
                          Case{"Lofoten", "", "Payment for Lofoten"}})
        EXPECT_EQ(SettlementDebtMessage::payMessage(c.title, c.name), c.message) << c.name;
    // The limit does not apply to reminders: this text is far longer than forty characters and
    // keeps its signature.
    EXPECT_EQ(SettlementDebtMessage::demandMessage("Kari Bergh", dec("1234567.5"), "Lofoten", "Kari Bergh"),
              "Remember to pay Kari Bergh NOK 1.234.567,50 for Lofoten.\n\nRegards, Kari Bergh")
        << "a reminder is always signed";

    // A person without names and no person at all both give an empty name, which payMessage
    // answers with an unsigned text.
    auto nameless = BizPerson::person();
    EXPECT_EQ(SettlementDebtMessage::signatureName(nameless), "");
    EXPECT_EQ(SettlementDebtMessage::signatureName(nullptr), "");
}

TEST_F(SettlementDebtTest, TheFriendPaymentFillsTheSMSBanksPayPageWithAPlainAmount) {
    // The pay page wants digits and a comma, so the no-break space between the thousands goes.
    // Text that holds no number becomes 0,00.
    EXPECT_EQ(SettlementDebtMessage::friendPaymentAmount("1\u00a0234,50"), "1234,50");
    EXPECT_EQ(SettlementDebtMessage::friendPaymentAmount("abc"), "0,00");
    // Each line feed turns into a blank, so the empty line leaves two, while a carriage return and
    // its line feed together leave one.
    EXPECT_EQ(SettlementDebtMessage::singleLine("Payment.\n\nRegards,\r\nAnna"), "Payment.  Regards, Anna");

    SMSBankScreenClasses::registerAll();
    BizSMSBank::repairAtLaunch();
    // Without this SMS name the button would open the person editor and build no wall.
    per->setNickName(std::string("per"));
    auto screen = openDebt(anna, per, "1234.5");
    // The text differs from the proposed one, to show that the pay page takes what stands in the
    // text view when the button is pressed.
    screen->messageTextView()->setText("Ferry.\n\nRegards, Anna");
    screen->didPressNewPaymentFriendlySMSButton(*screen);
    driver.finishAnimations();
    // Moving the clock on between the two calls lets delayed work come due, and the second call
    // ends the animations it starts.
    driver.advance(1.0);
    driver.finishAnimations();
    auto wall = screen->SMSBankWallView();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(screen->SMSServicesView()->frame().y(), 0);
    EXPECT_EQ(wall->selectedIndex(), AISettlementLedgerTransactionViewController::kPayWallPageIndex);
    // Pages of other kinds fail the cast and are passed over. If there is no pay page the pointer
    // stays null and the assertion ends the test.
    std::shared_ptr<AISMSBankPayWallCell> pay;
    for (const auto& page : wall->scrollView()->contentViews())
        if (auto found = std::dynamic_pointer_cast<AISMSBankPayWallCell>(page)) pay = found;
    ASSERT_NE(pay, nullptr);
    // The rows show the conversions end to end: 1234.5 arrives as 1234,50 without a thousands
    // sign, and the two line feeds arrive as two blanks.
    const auto rows = pay->rows();
    EXPECT_EQ(lastRowOfKind(rows, SMSBankRowKindFriend)->person(), per);
    EXPECT_EQ(lastRowOfKind(rows, SMSBankRowKindAmount)->cellAmount(), "1234,50");
    EXPECT_EQ(lastRowOfKind(rows, SMSBankRowKindMessage)->cellMessage(), "Ferry.  Regards, Anna");

    // Hidden and shown again, the wall is a new one.
    screen->didPressHideSMSServices(*screen);
    driver.finishAnimations();
    EXPECT_EQ(screen->SMSBankWallView(), nullptr);
    screen->didPressNewPaymentFriendlySMSButton(*screen);
    driver.finishAnimations();
    EXPECT_NE(screen->SMSBankWallView(), nullptr);
    EXPECT_NE(screen->SMSBankWallView(), wall);
}

TEST_F(SettlementDebtTest, APayeeWithoutSMSNameIsAskedForOneFirst) {
    auto screen = openDebt(anna, per, "100");
    screen->didPressNewPaymentFriendlySMSButton(*screen);
    driver.finishAnimations();
    EXPECT_EQ(screen->SMSBankWallView(), nullptr);
    EXPECT_NE(navigation->presentedViewController(), nullptr) << "the person editor";
    // The count is asserted, not just expected, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->title(), "SMS name needed");
}

// The composer opens with or without a number. Per has none and gives an empty recipient list;
// Ola's number is passed on with its blanks unchanged.
TEST_F(SettlementDebtTest, AReminderToADebtorWithoutPhoneHasNoRecipient) {
    ola->setPhoneNumber(std::string("+47 912 34 567"));
    for (const auto& debtor : {per, ola}) {
        auto screen = openDebt(debtor, anna, "100");
        screen->didPressDemandPaymentSendSMSButton(*screen);
        driver.finishAnimations();
        auto composer = std::dynamic_pointer_cast<messaging::MessageComposeViewController>(navigation->presentedViewController());
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->recipients(), debtor == per ? std::vector<std::string>{} : std::vector<std::string>{"+47 912 34 567"});
        EXPECT_EQ(composer->body(), screen->messageTextView()->text());
        // The composer is taken down so that the next round finds the one its own button press
        // presents.
        navigation->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

// A second notice must not save the lifted frame as the original one, or hiding the keyboard would
// leave the content too high.
TEST_F(SettlementDebtTest, TheKeyboardsSavedFrameSurvivesTwoNoticesInARow) {
    auto screen = openDebt(per, anna, "100");
    const gfx::Rect original = screen->contentScrollView()->frame();
    auto& center = core::NotificationCenter::defaultCenter();
    center.post(ui::Keyboard::kWillShowNotification, nullptr);
    driver.finishAnimations();
    center.post(ui::Keyboard::kWillShowNotification, nullptr);
    driver.finishAnimations();
    // Measured from the original frame, so a second lift would show as twice kKeyboardLift.
    EXPECT_EQ(screen->contentScrollView()->frame().y(), original.y() - AISettlementLedgerTransactionViewController::kKeyboardLift);
    center.post(ui::Keyboard::kWillHideNotification, nullptr);
    driver.finishAnimations();
    EXPECT_EQ(screen->contentScrollView()->frame(), original);
}

TEST_F(SettlementDebtTest, TheConfirmationSendsThePayCommandToTheBankAndLeavesTheStack) {
    auto below = openDebt(anna, ola, "100");
    auto confirm = std::make_shared<AISettlementLedgerMessageConfirmViewController>();
    confirm->setPerson(ola);
    confirm->setAmount("100,50");
    // An empty SMS name keeps its place in the command, which is why the body below has two blanks
    // after BETAL.
    confirm->setSmsName("");
    confirm->setSettlementMessage("Ferry");
    navigation->pushViewController(confirm, false);
    driver.finishAnimations();
    EXPECT_FALSE(confirm->cellForRow(AISettlementLedgerMessageConfirmViewController::RowPerson)->isUserInteractionEnabled());
    EXPECT_EQ(confirm->cellForRow(AISettlementLedgerMessageConfirmViewController::RowPerson)->editTextField()->text(), "Ola Berg");

    confirm->didPressAcceptTransaction(*confirm);
    driver.finishAnimations();
    auto composer = std::dynamic_pointer_cast<messaging::MessageComposeViewController>(navigation->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->body(), "BETAL  100,50 Ferry");
    EXPECT_EQ(composer->recipients(), (std::vector<std::string>{BizSettings::stringForKey("BankShortNumber")}));
    // Checked while the composer is still presented: the confirmation has already left the stack
    // beneath it.
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{below}))
        << "back from the composer the debt's screen shows";
}

}  // namespace

namespace {

// The rule judges the text as it would be after the change, where the range gives the start and
// length of what the typed text replaces.
TEST(FriendPaymentInputTest, TheAmountTakesOneDecimalCommaAndAtMostTwoDecimals) {
    struct Case {
        const char* text;
        core::Range range;
        const char* typed;
        bool accepted;
    };
    // In 12,50 a 9 over the last digit gives 12,59 and a 3 in front gives 312,50, both fine. A 1
    // at the end would be a third decimal, a comma after 12,5 a second comma, and 7,123 pasted
    // over 1 has three decimals.
    for (const Case& c : {Case{"12", {2, 0}, ",", true}, Case{"12,", {3, 0}, "5", true}, Case{"12,5", {4, 0}, "0", true},
                          Case{"12,50", {5, 0}, "1", false}, Case{"12,5", {4, 0}, ",", false}, Case{"12", {2, 0}, "a", false},
                          Case{"12,50", {4, 1}, "9", true}, Case{"1", {0, 1}, "7,123", false}, Case{"12,50", {0, 0}, "3", true}})
        EXPECT_EQ(FriendPaymentInput::acceptsAmountChange(c.text, c.range, c.typed), c.accepted) << c.text << " + " << c.typed;
}

// The length that counts is old minus replaced plus typed: 40 - 1 + 1 = 40 passes, 40 - 1 + 2 = 41
// does not, and deleting one leaves 39.
TEST(FriendPaymentInputTest, TheMessageStopsAtFortyCharactersAlsoWhenASelectionIsReplaced) {
    const std::string forty(40, 'x');
    EXPECT_FALSE(FriendPaymentInput::acceptsMessageChange(forty, {40, 0}, "y"));
    EXPECT_TRUE(FriendPaymentInput::acceptsMessageChange(forty, {10, 1}, "y")) << "one for one";
    EXPECT_FALSE(FriendPaymentInput::acceptsMessageChange(forty, {10, 1}, "yz")) << "a paste over a selection counts too";
    EXPECT_TRUE(FriendPaymentInput::acceptsMessageChange(forty, {39, 1}, ""));
}

TEST(FriendPaymentInputTest, AFriendWithoutSMSNameGivesTwoBlanksAfterTheCommand) {
    EXPECT_EQ(FriendPaymentInput::payCommand("ola", "100,50", "Ferry"), "BETAL ola 100,50 Ferry");
    EXPECT_EQ(FriendPaymentInput::payCommand("", "100", "Ferry"), "BETAL  100 Ferry");
}

}  // namespace
