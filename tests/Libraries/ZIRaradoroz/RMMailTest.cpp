/*
 * Follows RMMail from openMail() to the alert that tells the user how it went. Whether the opener
 * accepts the mailto scheme decides between a composer, presented on the delegate view controller,
 * and an error alert. When the composer finishes, its result selects the closing alert, or none
 * after a cancel. Expected texts go through localizedText(), so the checks hold in whichever
 * language the string tables give.
 */
#include <gtest/gtest.h>

#include "AlertTesting.h"
#include "ZIRaradoroz/RMAlertView.h"
#include "ZIRaradoroz/RMMail.h"
#include "core/Clock.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Window.h"

namespace {

class RMMailTest : public ::testing::Test {
protected:
    // Unlike InstantAlerts this leaves animations on, so the composer test has to advance a clock
    // to let them finish.
    NoAlerts noAlerts;
    void SetUp() override {
        ui::Application::shared().reset();
        opener = std::make_shared<ui::RecordingURLOpener>();
        ui::Application::shared().setURLOpener(opener);
        window = std::make_shared<ui::Window>();
        presenter = std::make_shared<ui::ViewController>();
        // The presenter must be in a window on screen, as the composer is presented from it.
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        // The instance is shared, so each field is set again here and nothing is carried over from
        // the test before.
        mail = RMMail::sharedRMMail();
        mail->setDelegate(presenter);
        mail->setRecipient("kari@example.org");
        mail->setSubject("Oppgjør");
        mail->setBody("<b>Hei</b>");
        mail->setUseHTML(true);
    }
    void TearDown() override { ui::Application::shared().reset(); }

    std::shared_ptr<ui::RecordingURLOpener> opener;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> presenter;
    std::shared_ptr<RMMail> mail;
};

TEST_F(RMMailTest, WithoutAMailHandlerTheUserIsTold) {
    // The opener has not been told to accept mailto, so no composer is presented and the alert
    // appears instead.
    mail->openMail();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    ASSERT_TRUE(visibleAlert());
    EXPECT_EQ(visibleAlert()->title(), localizedText("Feil"));
    EXPECT_EQ(visibleAlert()->message(), localizedText("Kunne ikke starte e-postappen"));
    EXPECT_EQ(visibleAlert()->buttonTitles(), std::vector<std::string>{localizedText("Ok")});
}

TEST_F(RMMailTest, ComposerIsPresentedWithTheMessage) {
    // Installed before openMail(), so that the presentation runs on this clock.
    auto clock = core::ManualClock::install();
    opener->setCanOpenScheme("mailto", true);
    mail->openMail();
    // One second carries the presentation through; after send() the same step lets the composer go
    // away and the alert appear.
    clock->advance(1);
    auto composer = std::dynamic_pointer_cast<messaging::MailComposeViewController>(presenter->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->message().toRecipients, std::vector<std::string>{"kari@example.org"});
    EXPECT_EQ(composer->message().subject, "Oppgjør");
    EXPECT_TRUE(composer->message().isHTML);
    composer->send();
    clock->advance(1);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    ASSERT_TRUE(visibleAlert());
    EXPECT_EQ(visibleAlert()->message(), localizedText("E-post sendt"));
}

// Calls the finish callback directly with each result, so no composer has to be presented.
TEST_F(RMMailTest, ResultAlerts) {
    struct Case {
        messaging::MailComposeResult result;
        bool alert;
        std::string title;
        std::string message;
    };
    // Cancelling is the user's own choice and stays silent. Saved and sent have a message without
    // a title; only the failure carries the error title.
    const std::vector<Case> cases{
        {messaging::MailComposeResult::Cancelled, false, "", ""},
        {messaging::MailComposeResult::Saved, true, "", localizedText("E-post lagret")},
        {messaging::MailComposeResult::Sent, true, "", localizedText("E-post sendt")},
        {messaging::MailComposeResult::Failed, true, localizedText("Feil"), localizedText("E-post ble ikke sendt")},
    };
    messaging::MailComposeViewController composer;
    for (const auto& c : cases) {
        mail->mailComposeControllerDidFinishWithResult(composer, c.result, std::nullopt);
        auto alert = visibleAlert();
        ASSERT_EQ(alert != nullptr, c.alert) << static_cast<int>(c.result);
        if (!alert) continue;
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        // Closed without animation before the next round; otherwise visibleAlert() could return
        // this alert again and the next one would be suppressed.
        alert->dismissWithClickedButtonIndex(0, false);
    }
}

}  // namespace
