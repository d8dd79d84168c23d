/*
 * Covers the building of sms links and a text message composer that is presented, tapped and
 * dismissed as on a real screen. A tap on one of its buttons ends in a result for the delegate,
 * and the delegate then dismisses the composer from its presenter. A sent message goes to the sms
 * handler if there is one and otherwise into a file in the outbox. Time is held by a manual clock,
 * so presenting and dismissing need the clock moved and the run loop drained before their effect
 * is checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "messaging/MessageComposeViewController.h"
#include "messaging/SMSLink.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {

using messaging::MessageComposeResult;
using messaging::MessageComposeViewController;

// Recipients are escaped separately and then joined with a bare comma, so a comma inside one
// becomes %2C: "1,2" gives sms:1%2C2, still a single recipient. A plus sign stays as it is in a
// number but becomes %2B in the body. An empty body leaves out "?body=", and an empty recipient
// list still gives a link. Characters outside ASCII are escaped by their UTF-8 bytes, so "Æ"
// becomes %C3%86.
TEST(SMSLink, EscapesRecipientsAndTheBody) {
    struct Case {
        std::vector<std::string> recipients;
        std::string body;
        std::string link;
    };
    const std::vector<Case> cases = {
        {{"+47 912 34 567"}, "", "sms:+47%20912%2034%20567"},
        {{"+4791234567", "22 33 44 55"}, "Hi there", "sms:+4791234567,22%2033%2044%2055?body=Hi%20there"},
        {{"1,2"}, "a+b & c=d?", "sms:1%2C2?body=a%2Bb%20%26%20c%3Dd%3F"},
        {{}, "Ærlig talt\n#1", "sms:?body=%C3%86rlig%20talt%0A%231"},
        {{"+"}, "100%", "sms:+?body=100%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messaging::smsLink(c.recipients, c.body), c.link);
        // The expected link is also run through the URL parser, so that the table cannot hold a
        // link that core::URL refuses.
        EXPECT_TRUE(core::URL::parse(c.link)) << c.link;
    }
}

// Dismisses the composer from its presenter, as the app's screens do.
class Presenter : public messaging::MessageComposeViewControllerDelegate {
public:
    // The result is recorded before the dismissal starts. A composer that was never presented has
    // no presenting controller, and then recording is all that happens.
    void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController& composer,
                                                         MessageComposeResult result) override {
        results.push_back(result);
        if (auto presenting = composer.presentingViewController()) presenting->dismissViewControllerAnimated(true);
    }
    std::vector<MessageComposeResult> results;
};

class ComposerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = core::ManualClock::install();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::Animator::reset();
        ui::Application::shared().setURLOpener(opener);
        window = std::make_shared<ui::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        composer->setRecipients({"+47 912 34 567", "22334455"});
        composer->setBody("See you at 5 & bring cake");
        composer->setMessageComposeDelegate(presenter);
    }
    void TearDown() override {
        core::RunLoop::main().runUntilIdle();
        ui::Application::shared().reset();
        // The override is static and would outlast the test, so it is taken away here for the
        // tests that follow.
        MessageComposeViewController::setCanSendTextOverride(std::nullopt);
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on and reports its
    // own failures as well.
    void present() {
        root->presentModalViewController(composer, true);
        clock->advance(1);
        core::RunLoop::main().runUntilIdle();
        ASSERT_EQ(root->presentedViewController(), composer);
    }
    // Looks through the direct subviews and stops at the first match; the return is what keeps a
    // successful tap from reaching FAIL(). The action is sent synchronously, so the tests read the
    // delegate's results straight after the call.
    void tap(const std::string& identifier) {
        for (const auto& view : composer->view()->subviews()) {
            if (view->accessibilityIdentifier() == identifier) {
                std::dynamic_pointer_cast<ui::Control>(view)->sendActionsForControlEvents(ui::TouchUpInside);
                return;
            }
        }
        FAIL() << "no button " << identifier;
    }
    // The delegate dismisses with animation, so the presented controller is checked after the
    // clock has moved and the loop is drained.
    void expectDismissed() {
        clock->advance(1);
        core::RunLoop::main().runUntilIdle();
        EXPECT_FALSE(root->presentedViewController());
    }

    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MessageComposeViewController> composer = std::make_shared<MessageComposeViewController>();
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
};

TEST_F(ComposerTest, SendHandsTheMessageToTheDesktopsHandler) {
    opener->setCanOpenScheme("sms", true);
    present();
    tap("send");
    // The "&" in the body has to arrive as %26, since a bare one would end the body parameter and
    // cut off "bring cake".
    EXPECT_EQ(opener->openedURLs(),
              (std::vector<std::string>{"sms:+47%20912%2034%20567,22334455?body=See%20you%20at%205%20%26%20bring%20cake"}));
    EXPECT_EQ(presenter->results, (std::vector<MessageComposeResult>{MessageComposeResult::Sent}));
    expectDismissed();
    // A message taken by the handler leaves no outbox file; the next test has the opposite case.
    EXPECT_TRUE(composer->lastOutboxFile().empty());
}

TEST_F(ComposerTest, WithoutAHandlerTheMessageIsKeptInTheOutboxAndTheScreenSaysSo) {
    present();
    // The capture is in place before the tap, so that it covers what sending logs.
    core::LogCapture log;
    tap("send");
    EXPECT_TRUE(opener->openedURLs().empty());
    // The delegate hears Sent here too, the same as with a handler. What tells the two cases apart
    // is the outbox file and the status text.
    EXPECT_EQ(presenter->results, (std::vector<MessageComposeResult>{MessageComposeResult::Sent}));
    ASSERT_FALSE(composer->lastOutboxFile().empty());
    // Matching at position 0 makes this a check that the path starts with the Outbox folder under
    // the documents directory.
    EXPECT_EQ(composer->lastOutboxFile().rfind(core::FileManager::documentsDirectory() + "/Outbox/", 0), 0u);
    auto saved = core::FileManager::read(composer->lastOutboxFile());
    ASSERT_TRUE(saved);
    std::string text(saved->begin(), saved->end());
    // The file holds the recipients and the body as they were entered, without the escaping used
    // in the link.
    EXPECT_NE(text.find("To: +47 912 34 567, 22334455"), std::string::npos);
    EXPECT_NE(text.find("See you at 5 & bring cake"), std::string::npos);
    EXPECT_NE(composer->statusText().find("kept in the outbox"), std::string::npos);
    EXPECT_TRUE(log.contains("kept in the outbox"));
    EXPECT_FALSE(log.contains("bring cake")) << "the message itself is not logged";
    expectDismissed();
}

TEST_F(ComposerTest, AnOutboxThatCannotBeWrittenFails) {
    // A regular file is put where the outbox folder should be, so no message file can be created
    // beneath it.
    std::string blocked = core::FileManager::documentsDirectory() + "/not-a-folder";
    ASSERT_TRUE(core::FileManager::write(blocked, std::string_view("x"), true));
    // The variable belongs to the whole process. It is set before the composer is presented and
    // removed right after the tap, ahead of the checks, so later tests get the usual outbox again.
    setenv("SOLVRA_OUTBOX", blocked.c_str(), 1);
    present();
    tap("send");
    unsetenv("SOLVRA_OUTBOX");
    EXPECT_EQ(presenter->results, (std::vector<MessageComposeResult>{MessageComposeResult::Failed}));
    expectDismissed();
}

// The first finish wins. After the cancel, both the tap on send and the direct finishWithResult()
// leave the results at one Cancelled entry, and no link is opened.
TEST_F(ComposerTest, CancelAndScriptedResultsFinishOnce) {
    present();
    tap("cancel");
    tap("send");
    composer->finishWithResult(MessageComposeResult::Failed);
    EXPECT_EQ(presenter->results, (std::vector<MessageComposeResult>{MessageComposeResult::Cancelled}));
    EXPECT_TRUE(opener->openedURLs().empty());
    expectDismissed();

    // This composer is never presented, so the result reaches the delegate without any screen to
    // dismiss.
    auto scripted = std::make_shared<MessageComposeViewController>();
    scripted->setMessageComposeDelegate(presenter);
    scripted->finishWithResult(MessageComposeResult::Failed);
    EXPECT_EQ(presenter->results.back(), MessageComposeResult::Failed);
}

TEST_F(ComposerTest, CanSendTextIsASwitchForTests) {
    // True although this test registers no sms handler, which fits the outbox taking messages that
    // have nowhere else to go.
    EXPECT_TRUE(MessageComposeViewController::canSendText());
    MessageComposeViewController::setCanSendTextOverride(false);
    EXPECT_FALSE(MessageComposeViewController::canSendText());
}

}  // namespace
