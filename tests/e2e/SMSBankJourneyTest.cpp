/*
 * Takes the headless app through the SMS-bank applet: a transfer between two stored accounts is
 * filled in and handed to the message composer, then a person is added as an SMS friend.
 * openApplet must run first, since it starts the demo peers, launches the app, stores the accounts
 * and sets the pointers that the page helpers use. Each tap is followed by settling, so the checks
 * see finished screens. Cards, rows and list entries are looked up through the visible table
 * cells, as a customer would find them.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "messaging/MessageComposeViewController.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "sms-bank/AISMSBankBaseWallCell.h"
#include "sms-bank/AISMSBankChecklistWallCell.h"
#include "sms-bank/AISMSBankSettingsViewController.h"
#include "sms-bank/AISMSSubMenuViewController.h"
#include "sms-bank/AISMSViewController.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankLaunchHooks.h"
#include "support/DemoPeers.h"
#include "support/SleepPassing.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace {

// The SMS-bank applet as a customer uses it.
class SMSBankJourneyTest : public ::testing::Test {
protected:
    // Shared state is cleared before the hooks go in, and both come before the launch in
    // openApplet. English is needed because several controls are found by their text.
    void SetUp() override {
        journey::resetApplication();
        ui::AlertView::dismissAllWithoutNotifying();
        journey::useLanguage("en");
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        SMSBankLaunchHooks::install();
        CurrencyLaunchHooks::install();
        // Makes the composer available wherever the test runs. The setting is static and would
        // outlive the test, so the teardown withdraws it with nullopt.
        messaging::MessageComposeViewController::setCanSendTextOverride(true);
    }
    // The rate update is stopped while the demo peers still exist; they are released last.
    void TearDown() override {
        journey::stopRatesAndAlerts();
        messaging::MessageComposeViewController::setCanSendTextOverride(std::nullopt);
        journey::forgetApplicationAndStore();
        demo.reset();
    }
    // Queued work runs first because it may start animations, which are then brought to their end.
    void settle() {
        driver.runUntilIdle();
        driver.finishAnimations();
    }
    // No rate is checked in this journey. The wait lets the background update that comes with the
    // currency hooks end before the tapping begins.
    void waitForRates() {
        auto updater = BizCurrencyUpdater::sharedInstance();
        ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !updater->isUpdatingCurrencies(); }, 20));
        settle();
    }
    void screenshot(const std::string& name) {
        settle();
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }
    // Returns whether the tap itself succeeded, noted before the screen settles.
    bool tap(const std::shared_ptr<ui::View>& view) {
        bool tapped = driver.tap(view);
        settle();
        return tapped;
    }
    // The app launched on the demo peers with the customer's own accounts stored, and the
    // SMS tile tapped.
    void openApplet() {
        demo = std::make_unique<testsupport::DemoPeers>();
        ASSERT_TRUE(headless.launch(delegate));
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
        ASSERT_NE(root, nullptr);
        settle();
        waitForRates();
        // The order counts: the transfer page is later expected to propose the first name,
        // Brukskonto, as the sender and the second, Regninger, as the receiver. The third is there
        // to be picked instead.
        for (const char* name : {"Brukskonto", "Regninger", "Sparing"}) BizSMSBank::account()->setAccountName(std::string(name));
        // Saved before the applet is opened, so its pages find the accounts in the store.
        ASSERT_TRUE(APCoreData::sharedInstance()->saveDataContext());
        ASSERT_TRUE(tap(driver.findByIdentifier("MainMenuSMSKey")));
        // Passes the full transition time with a small margin before the presented applet is
        // looked up.
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        settle();
        applet = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
        ASSERT_NE(applet, nullptr);
        sms = std::dynamic_pointer_cast<AISMSViewController>(applet->topViewController());
        ASSERT_NE(sms, nullptr);
    }
    // The next page, by a tap right of the page control's current dot.
    void nextPage() {
        // Moves on one page per call. The forty steps of 0.05 that follow give the scrolling two
        // seconds to finish.
        ASSERT_TRUE(driver.tap(sms->pageControl()));
        for (int i = 0; i < 40; ++i) driver.advance(0.05);
        settle();
    }
    // Null when the page holds no view yet or its first view is not such a card. A page number out
    // of range throws, through at().
    std::shared_ptr<AISMSBankBaseWallCell> cardOnPage(int page) {
        const auto& container = sms->pages().at(static_cast<std::size_t>(page));
        return container->subviews().empty() ? nullptr
                                             : std::dynamic_pointer_cast<AISMSBankBaseWallCell>(container->subviews().front());
    }
    // Finds a row by its table position, not by its index in the list. The layout comes first so
    // that the table has made its cells; a position no row has gives null.
    std::shared_ptr<AISMSBankTableViewCell> rowCell(AISMSBankBaseWallCell& card, int position) {
        card.wallCellTableView()->layoutIfNeeded();
        for (const auto& row : card.rows())
            if (row->tablePosition() == position) return card.visibleCellForRow(row);
        return nullptr;
    }
    // The entry of an open pick list that shows the text.
    std::shared_ptr<ui::View> entry(AISMSBankBaseWallCell& list, const std::string& text) {
        // Laid out first for the same reason as in rowCell. Only visible entries are compared, so
        // one that needs scrolling is not found.
        list.wallCellTableView()->layoutIfNeeded();
        for (const auto& cell : list.wallCellTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<AISMSBankTableViewCell>(cell); row && row->topic()->text() == text) return cell;
        return nullptr;
    }
    // Follows the chain of presented controllers to its end. When nothing is presented it returns
    // the controller it was given, and null stays null.
    std::shared_ptr<ui::ViewController> topPresented(std::shared_ptr<ui::ViewController> from) {
        while (from && from->presentedViewController()) from = from->presentedViewController();
        return from;
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    // These three stay null until openApplet has set them.
    std::shared_ptr<AIAppletTransitionViewController> root;
    std::shared_ptr<ui::NavigationController> applet;
    std::shared_ptr<AISMSViewController> sms;
};

TEST_F(SMSBankJourneyTest, PageToTheTransferPickTwoAccountsSendAndAddAnSMSFriend) {
    openApplet();
    EXPECT_EQ(BizSMSBank::allBankTableCells().size(), 19u) << "the launch made the rows";
    EXPECT_EQ(sms->headerLabel()->text(), "SMS services");
    EXPECT_EQ(sms->pageControl()->numberOfPages(), 6);
    screenshot("e2e-smsbank-howto.png");

    // Pages count from 0, so three moves lead from the first page to the transfer on page 3.
    ASSERT_NO_FATAL_FAILURE(nextPage());
    EXPECT_EQ(sms->pageControl()->currentPage(), 1);
    screenshot("e2e-smsbank-max500.png");
    nextPage();
    screenshot("e2e-smsbank-pay.png");
    nextPage();
    EXPECT_EQ(sms->pageControl()->currentPage(), 3);
    auto transfer = cardOnPage(3);
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->className(), "AISMSBankTransactionWallCell");
    // Before anything is picked, the two rows already show the first two stored accounts.
    EXPECT_EQ(rowCell(*transfer, 0)->subTopic()->text(), "Brukskonto");
    EXPECT_EQ(rowCell(*transfer, 1)->subTopic()->text(), "Regninger");
    screenshot("e2e-smsbank-transfer.png");

    // From: Sparing.
    ASSERT_TRUE(tap(rowCell(*transfer, 0)));
    auto fromList = std::dynamic_pointer_cast<AISMSBankChecklistWallCell>(transfer->checklistCell());
    ASSERT_NE(fromList, nullptr);
    EXPECT_EQ(fromList->checklistHeader(), "From account");
    screenshot("e2e-smsbank-from-list.png");
    ASSERT_TRUE(tap(entry(*fromList, "Sparing")));
    // Choosing an entry closes the list, so the card no longer holds one. The next row opens its
    // own.
    EXPECT_EQ(transfer->checklistCell(), nullptr);
    // To: Brukskonto.
    ASSERT_TRUE(tap(rowCell(*transfer, 1)));
    ASSERT_NE(transfer->checklistCell(), nullptr);
    ASSERT_TRUE(tap(entry(*transfer->checklistCell(), "Brukskonto")));
    // Both rows are looked up anew. Sparing has stayed as the sender while the receiver changed,
    // so the second choice did not disturb the first.
    EXPECT_EQ(rowCell(*transfer, 0)->subTopic()->text(), "Sparing");
    EXPECT_EQ(rowCell(*transfer, 1)->subTopic()->text(), "Brukskonto");

    // 250 into the amount; the pages lift out of the keyboard's way.
    auto amount = rowCell(*transfer, 2);
    ASSERT_TRUE(tap(amount));
    EXPECT_TRUE(amount->inputField()->isFirstResponder());
    // While the keyboard is up, the pages are shifted and sideways paging is off.
    EXPECT_TRUE(sms->keyboardShift().isShifted());
    EXPECT_FALSE(sms->scrollView()->isPagingEnabled());
    ASSERT_TRUE(driver.type("250"));
    EXPECT_EQ(amount->inputField()->text(), "250");
    screenshot("e2e-smsbank-transfer-filled.png");

    // Send: the composer gets the bank's short number and the command.
    ASSERT_TRUE(tap(transfer->footerButton()));
    // Sending also puts the lifted pages back in place.
    EXPECT_FALSE(sms->keyboardShift().isShifted());
    auto composer = std::dynamic_pointer_cast<messaging::MessageComposeViewController>(topPresented(applet));
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"02800"}));
    // The command is the keyword, sender, receiver and amount, parted by single spaces. The
    // comparison is byte for byte, so the Ø depends on this source being read in the same encoding
    // as the app's text.
    EXPECT_EQ(composer->body(), "OVERFØR Sparing Brukskonto 250");
    screenshot("e2e-smsbank-composer.png");
    // Cancelled by a direct call instead of a tap. Settling comes before the alerts are dismissed,
    // so that an alert raised by the cancelling is caught too.
    composer->cancel();
    settle();
    ui::AlertView::dismissAllWithoutNotifying();
    settle();

    // The SMS-services menu, as the information screen pushes it, and an SMS friend added.
    auto menu = std::make_shared<AISMSSubMenuViewController>();
    applet->pushViewController(menu, false);
    settle();
    screenshot("e2e-smsbank-settings-menu.png");
    ASSERT_TRUE(tap(driver.findByText("SMS friends")));
    auto friends = std::dynamic_pointer_cast<AISMSBankSettingsViewController>(applet->topViewController());
    ASSERT_NE(friends, nullptr);
    // The message stands in for the empty list; it is expected to be gone once a friend has been
    // added.
    EXPECT_FALSE(friends->errorMessage()->isHidden());
    screenshot("e2e-smsbank-friends-empty.png");
    ASSERT_TRUE(tap(friends->addOneElementButton()));
    ASSERT_TRUE(tap(driver.findByText("New person")));
    // The editor sits in a navigation controller of its own at the end of the presentation chain,
    // hence the two steps to reach it.
    auto editorNavigation = std::dynamic_pointer_cast<ui::NavigationController>(topPresented(applet));
    ASSERT_NE(editorNavigation, nullptr);
    auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(editorNavigation->topViewController());
    ASSERT_NE(editor, nullptr);
    using Field = AIPersonEditViewController::Field;
    ASSERT_TRUE(tap(editor->cellForField(Field::FirstName)->editTextField()));
    ASSERT_TRUE(driver.type("Kari"));
    // The nickname is what makes the person an SMS friend: the lookup at the end goes by it and
    // expects "kari", not the first name "Kari".
    ASSERT_TRUE(tap(editor->cellForField(Field::SmsNickName)->editTextField()));
    ASSERT_TRUE(driver.type("kari"));
    screenshot("e2e-smsbank-friend-editor.png");
    ASSERT_TRUE(tap(driver.findByIdentifier("personEdit.save")));
    // Lets the clock run on after saving, so the editor is closed before the next check.
    driver.advance(1.5);
    settle();
    // Getting the applet itself back means that nothing is presented over it any more.
    EXPECT_EQ(topPresented(applet), applet);
    ASSERT_NE(BizSMSBank::firstPersonWithSMSName(), nullptr);
    EXPECT_EQ(BizSMSBank::firstPersonWithSMSName()->nickName(), "kari");
    EXPECT_TRUE(friends->errorMessage()->isHidden());
    EXPECT_FALSE(friends->editButton()->isHidden());
    screenshot("e2e-smsbank-friends.png");
}

}  // namespace
