/*
 * Opens the contact and block-card applets from their menu tiles and checks that a call started in
 * each ends as a tel link in the recording opener, so no real call is placed. For each applet the
 * test runs the same round: openFromTile() returns the screen, callAndAnswer() taps its call
 * button and answers the question, and goHome() closes it. The round has to be completed before
 * the next one, because the following tile is tapped on the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIBlockCardViewController.h"
#include "shell/AIContactBankViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizTelephony.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

class ContactAndBlockCardJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        // Set after the reset, so that the reset can't undo it.
        ui::Application::shared().setURLOpener(opener);
    }
    void TearDown() override {
        // An alert left open by a failed test would otherwise still be counted by the next one,
        // which expects exactly one. Closing without notifying keeps the delegate from acting on
        // it.
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    void screenshot(const std::string& name) {
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }
    // Taps the applet's menu tile and answers the screen it opens.
    template <class Screen>
    std::shared_ptr<Screen> openFromTile(const std::string& titleKey) {
        // A function that returns a value can't use ASSERT, so a missed tap is only recorded here,
        // and the null result stops the test at the caller's own check.
        auto tile = driver.findByIdentifier(titleKey);
        EXPECT_TRUE(driver.tap(tile)) << titleKey;
        // Runs the clock slightly past the transition, so that the applet is fully presented
        // before it is looked up.
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        driver.finishAnimations();
        driver.runUntilIdle();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root()->presentedViewController());
        if (!navigation) return nullptr;
        // The applet comes wrapped in a navigation controller; the cast gives null if its top
        // screen isn't the requested class.
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }
    // Looked up afresh on each call, since the delegate has its menu only after the launch.
    std::shared_ptr<AIAppletTransitionViewController> root() const {
        return std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    }
    // Calls through the screen's button and answers where the user calls from.
    void callAndAnswer(const std::shared_ptr<ui::View>& button, int answer, const std::string& shot) {
        ASSERT_TRUE(driver.tap(button));
        driver.finishAnimations();
        auto alerts = ui::AlertView::visibleAlerts();
        // Exactly one alert, so that alerts[0] below is certainly the question this tap raised.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->delegate(), BizTelephony::instance());
        // An empty name means that no picture is wanted.
        if (!shot.empty()) screenshot(shot);
        ASSERT_TRUE(driver.tap(alerts[0]->buttonAtIndex(answer)));
        driver.finishAnimations();
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    }
    void goHome(AIAppletBaseViewController& screen) {
        auto home = screen.navigationItem()->leftBarButtonItem();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*home)));
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        driver.finishAnimations();
        // Both the presented screen and the menu's running flag must be cleared, as the next tile
        // is tapped from this state.
        EXPECT_EQ(root()->presentedViewController(), nullptr);
        EXPECT_FALSE(delegate->menuViewController()->isAppletRunning());
    }

    host::Driver driver;
    host::HeadlessHost headless;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(ContactAndBlockCardJourneyTest, TheTilesOpenTheirAppletsAndCallsGoToTheTelHandler) {
    ASSERT_TRUE(headless.launch(delegate));
    driver.runUntilIdle();

    auto contact = openFromTile<AIContactBankViewController>("MainMenuContactBankKey");
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(delegate->menuViewController()->isAppletRunning());
    screenshot("e2e-contact-bank.png");
    callAndAnswer(contact->privateCallButton(), BizTelephony::kDomesticButtonIndex, "e2e-contact-bank-call-question.png");
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://02800"});
    goHome(*contact);

    // Drops the first call's link, so the second comparison sees only its own.
    opener->clear();
    auto blockCard = openFromTile<AIBlockCardViewController>("MainMenuBlockCardKey");
    ASSERT_NE(blockCard, nullptr);
    screenshot("e2e-block-card.png");
    // The other answer is chosen this time, so between them the two rounds cover both the domestic
    // and the international number.
    callAndAnswer(blockCard->blockCardCallNoSMSButton(), BizTelephony::kInternationalButtonIndex, "");
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://4791502800"});
    goHome(*blockCard);
    screenshot("e2e-menu-after-block-card.png");
}

}  // namespace
