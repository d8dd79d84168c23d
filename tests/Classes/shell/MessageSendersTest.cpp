/*
 * Drives the text message and mail senders and checks the alerts, tracking records, pasteboard and
 * opened links that follow. Where the device can text, the message goes to a composer whose
 * delegate is the shared sender; the result brings a dismissal, an alert unless it was cancelled,
 * and a tracking record if it was sent. Where only the composer is lacking, an alert offers to
 * copy the text and open the messages app. The text sender is one shared instance that keeps
 * tracking values and a pending message between calls, so a value left behind would affect the
 * next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "ShellScreenTest.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "host/Driver.h"
#include "messaging/MailComposeViewController.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/BizDevice.h"
#include "shell/BizMessageMail.h"
#include "shell/BizMessageSMS.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Pasteboard.h"
#include "ui/RecordingURLOpener.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {

using messaging::MailComposeResult;
using messaging::MessageComposeResult;

const std::string kTrackedPath = "/mobileapp/solvra/iphone/hovedversjon/SperrKort/CancelCard/SMS/26112";

class MessageSendersTest : public ShellScreenTest {
protected:
    // The pasteboard is shared by the whole process, so text copied by an earlier test has to go.
    void SetUp() override {
        ShellScreenTest::SetUp();
        ui::Pasteboard::general().clear();
    }
    // A test that stops at a failed assertion may leave tracking values on the shared sender, so
    // they are cleared here before the base fixture is taken down.
    void TearDown() override {
        auto sms = BizMessageSMS::sharedInstance();
        sms->setPathForSendtSMS(std::nullopt);
        sms->setPageForSendtSMS(std::nullopt);
        sms->setAppletTitleForSendtSMS(std::nullopt);
        ShellScreenTest::TearDown();
    }

    // A false flag leaves the old value alone instead of clearing it, so callers depend on the
    // values having been cleared by the previous result or by TearDown.
    void setTracking(bool path, bool page, bool applet) {
        auto sms = BizMessageSMS::sharedInstance();
        if (path) sms->setPathForSendtSMS(kTrackedPath);
        if (page) sms->setPageForSendtSMS(std::string("SaldoPåSMS"));
        if (applet) sms->setAppletTitleForSendtSMS(std::string("Kontakt"));
    }
    // The presentation has to finish before the composer is read. The result is null when nothing,
    // or some other controller, is presented, so callers assert on it first.
    std::shared_ptr<messaging::MessageComposeViewController> sendAndTakeComposer(const std::string& text) {
        BizMessageSMS::sendSMSWithMessage(text, {"26112"}, presenter);
        driver.finishAnimations();
        return std::dynamic_pointer_cast<messaging::MessageComposeViewController>(presenter->presentedViewController());
    }
};

TEST_F(MessageSendersTest, SMSResultsShowTheirAlertRecordASentMessageAndAlwaysDismiss) {
    struct Case {
        MessageComposeResult result;
        std::optional<std::string> message;
        bool recorded;
    };
    const std::vector<Case> cases = {
        {MessageComposeResult::Sent, "The message has been sent.", true},
        {MessageComposeResult::Failed, "The message could not be sent.", false},
        {MessageComposeResult::Cancelled, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // A new recorder for each round starts with no records, so the check below sees this round
        // alone.
        TrackingRecorder tracking;
        // With all three values set every time, the result alone decides whether a record is made.
        setTracking(true, true, true);
        auto composer = sendAndTakeComposer("Mysupportmessage");
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->recipients(), std::vector<std::string>{"26112"});
        EXPECT_EQ(composer->body(), "Mysupportmessage");
        EXPECT_EQ(composer->messageComposeDelegate().lock(), BizMessageSMS::sharedInstance());

        // Goes through the composer, so the way back to its delegate is tested along with the
        // sender.
        composer->finishWithResult(c.result);
        driver.finishAnimations();
        EXPECT_EQ(presenter->presentedViewController(), nullptr);
        auto alerts = ui::AlertView::visibleAlerts();
        if (c.message) {
            // Has to stop the test on failure, because the lines below index into the list.
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0]->title(), "Text message");
            EXPECT_EQ(alerts[0]->message(), *c.message);
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
            EXPECT_EQ(alerts[0]->delegate(), BizMessageSMS::sharedInstance());
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        // The record carries the path alone; the page and applet values must be present but do not
        // appear in it.
        EXPECT_EQ(tracking.records(), c.recorded ? std::vector<std::string>{"page " + kTrackedPath}
                                                 : std::vector<std::string>{});
        auto sms = BizMessageSMS::sharedInstance();
        // The values go whatever the result was, so a later message cannot be recorded under this
        // one's path.
        EXPECT_FALSE(sms->pathForSendtSMS() || sms->pageForSendtSMS() || sms->appletTitleForSendtSMS());
        ui::AlertView::dismissAllWithoutNotifying();
    }
}

TEST_F(MessageSendersTest, ASentSMSWithTwoOfTheThreeTrackingValuesRecordsNothing) {
    // The loop variable names the value left out: 0 the path, 1 the page, 2 the applet title. The
    // rounds also depend on clearing: if round 0 left its page and applet values behind, round 1
    // would add the path and make a record.
    for (int left = 0; left < 3; ++left) {
        SCOPED_TRACE(left);
        TrackingRecorder tracking;
        setTracking(left != 0, left != 1, left != 2);
        auto composer = sendAndTakeComposer("Mysupportmessage");
        ASSERT_NE(composer, nullptr);
        composer->finishWithResult(MessageComposeResult::Sent);
        driver.finishAnimations();
        EXPECT_TRUE(tracking.records().empty());
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->message(), "The message has been sent.");
        ui::AlertView::dismissAllWithoutNotifying();
    }
}

TEST_F(MessageSendersTest, APhoneThatCannotTextOffersToCopyTheTextAndOpenMessages) {
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    // A known earlier text tells an untouched pasteboard from an overwritten one.
    ui::Pasteboard::general().setString("earlier");
    auto sms = BizMessageSMS::sharedInstance();

    // Two recipients are given, but the offer and the link use the first alone.
    BizMessageSMS::sendSMSWithMessage("Hi there", {"+47 915 02-800", "22"}, presenter);
    driver.finishAnimations();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    auto offer = alert();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title(), "Send a text message");
    EXPECT_EQ(offer->message(),
              "This phone cannot send the message from here. Send “Hi there” to +47 915 02-800 from your messages app.");
    EXPECT_EQ(offer->buttonTitleAtIndex(0), "Cancel");
    EXPECT_EQ(offer->buttonTitleAtIndex(1), "Go to Messages");
    // Text and recipient are kept while the alert waits, because the button tapped later needs
    // them.
    EXPECT_EQ(sms->smsMessage(), "Hi there");
    EXPECT_EQ(sms->recepient(), "+47 915 02-800");

    // Cancel copies and opens nothing, and the kept text goes.
    tapAlertButton(0);
    EXPECT_EQ(ui::Pasteboard::general().string(), "earlier");
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_FALSE(sms->smsMessage() || sms->recepient());

    // The cancelled offer dropped its text, so the message has to be sent again to try the other
    // button.
    BizMessageSMS::sendSMSWithMessage("Hi there", {"+47 915 02-800", "22"}, presenter);
    tapAlertButton(1);
    EXPECT_EQ(ui::Pasteboard::general().string(), "Hi there");
    // Spaces and the hyphen are gone from the number. The link carries no message text, which is
    // why the text is put on the pasteboard.
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"sms:+4791502800"});
    EXPECT_FALSE(sms->smsMessage() || sms->recepient());
}

TEST_F(MessageSendersTest, AMessageHoldingASecretNeverReachesThePasteboard) {
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    ui::Pasteboard::general().setString("earlier");
    // The last argument marks the text as secret. The messages app still opens on the button, but
    // the pasteboard keeps what it had.
    BizMessageSMS::sendSMSWithMessage("LZ 1234 secret", {"26112"}, presenter, true);
    tapAlertButton(1);
    EXPECT_EQ(ui::Pasteboard::general().string(), "earlier");
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"sms:26112"});

    // The next message without a secret is copied again.
    BizMessageSMS::sendSMSWithMessage("Hello", {"26112"}, presenter);
    tapAlertButton(1);
    EXPECT_EQ(ui::Pasteboard::general().string(), "Hello");
}

TEST_F(MessageSendersTest, TheSMSAddressKeepsOnlyThePlusAndTheDigits) {
    // Reduction keeps digits wherever they stand: tel:+47;22#x loses its letters and marks and
    // becomes +4722, and 2611&body=x ends up as 2611, so a recipient cannot add a part to the
    // link. A lone plus has no digit and gives no link, just as a name does.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"+47 915 02 800", "sms:+4791502800"},
        {"26112", "sms:26112"},
        {"2611&body=x", "sms:2611"},
        {"tel:+47;22#x", "sms:+4722"},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"Kundeservice", std::nullopt},
    };
    for (const auto& [recipient, link] : cases) EXPECT_EQ(BizMessageSMS::smsURLForRecipient(recipient), link) << recipient;

    // Nothing to address opens nothing.
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    BizMessageSMS::sendSMSWithMessage("Hi", {"Kundeservice"}, presenter);
    // The offer is still shown for such a recipient; it is the tap that has nothing to open.
    tapAlertButton(1);
    EXPECT_TRUE(opener->openedURLs().empty());
}

TEST_F(MessageSendersTest, ADeviceThatCannotCallOrTextIsToldTextingIsNotSetUp) {
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    BizDevice::setProfile({.modelName = std::string("iPod touch")});
    // Asking for the composer is enough to raise the alert; the caller just gets null and need not
    // report anything itself.
    EXPECT_EQ(BizMessageSMS::sharedInstance()->messageComposeViewController(), nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "Text messages are not set up");
    EXPECT_EQ(alert()->message(), "This device cannot send text messages.");
    // Clears the first alert so that the one read next can only come from the send call.
    ui::AlertView::dismissAllWithoutNotifying();

    BizMessageSMS::sendSMSWithMessage("Hi", {"26112"}, presenter);
    driver.finishAnimations();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "Text messages are not set up");
    // A single button means there is no offer to copy the text or to go to the messages app.
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    // Nothing is kept either, since no later tap could make use of the text.
    EXPECT_FALSE(BizMessageSMS::sharedInstance()->smsMessage());
    tapAlertButton(0);
    EXPECT_TRUE(opener->openedURLs().empty());
}

TEST_F(MessageSendersTest, MailResultsShowTheirAlertAndAlwaysDismiss) {
    // In these tests a mailto scheme that can be opened is what makes a mail account count as
    // present; the test without an account leaves this out.
    opener->setCanOpenScheme("mailto", true);
    struct Case {
        MailComposeResult result;
        std::optional<std::string> message;
    };
    // The value 7 lies outside the named results and must still bring an alert, with a general
    // text.
    const std::vector<Case> cases = {
        {MailComposeResult::Cancelled, std::nullopt},
        {MailComposeResult::Saved, "The message has been saved as a draft."},
        {MailComposeResult::Sent, "The message has been sent."},
        {MailComposeResult::Failed, "The message could not be sent."},
        {static_cast<MailComposeResult>(7), "Something went wrong with the message."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        auto composer = BizMessageMail::sharedInstance()->mailComposeViewController();
        ASSERT_NE(composer, nullptr);
        presenter->presentModalViewController(composer, true);
        driver.finishAnimations();
        ASSERT_EQ(presenter->presentedViewController(), composer);

        // The delegate method is called directly, which lets an arbitrary result value through
        // without depending on the composer.
        BizMessageMail::sharedInstance()->mailComposeControllerDidFinishWithResult(*composer, c.result, std::nullopt);
        driver.finishAnimations();
        // Holds for every row, including the cancelled one that shows no alert and the unknown
        // value.
        EXPECT_EQ(presenter->presentedViewController(), nullptr);
        auto alerts = ui::AlertView::visibleAlerts();
        if (c.message) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0]->title(), "E-mail");
            EXPECT_EQ(alerts[0]->message(), *c.message);
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
            EXPECT_EQ(alerts[0]->delegate(), BizMessageMail::sharedInstance());
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        ui::AlertView::dismissAllWithoutNotifying();
    }
}

TEST_F(MessageSendersTest, WithoutAMailAccountThereIsAnAlertAndNoComposer) {
    // The question itself has a visible effect: a negative answer raises the alert, so it should
    // not be asked just to look.
    EXPECT_FALSE(BizMessageMail::canSendEmail());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "No mail account");
    ui::AlertView::dismissAllWithoutNotifying();

    // Raises its own alert, which is why the first one was dismissed above.
    EXPECT_EQ(BizMessageMail::sharedInstance()->mailComposeViewController(), nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), "Set up a mail account on this device to send e-mail.");
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST(BizMessageMail, IsValidEmailAddressTestsOnlyTheAtAndTheDomainDots) {
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {"a@b.c", true},
        {"kari.nord@tuv.no", true},
        {"kari nord@tuv.no", true},  // the local part is not examined
        {"k@tuv.no.", false},
        {"k@.tuv.no", false},
        {"k@tuvno", false},
        {"@tuv.no", false},
        {"kari@", false},
        {"kari@tuv@no.no", false},
        {"kari@@tuv.no", false},
        {"kari", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(BizMessageMail::isValidEmailAddress(address), valid) << address.value_or("(nil)");
}

}  // namespace
