/*
 * Checks when an RMAlertView may appear, who hears its buttons, and what RMErrorHandler shows for
 * an unknown key. The fixture clears alerts, turns animations off and resets the shared
 * application, so an alert's visibility can be checked right after show() or a tap.
 */
#include <gtest/gtest.h>

#include "AlertTesting.h"
#include "ZIRaradoroz/RMAlertView.h"
#include "ZIRaradoroz/RMErrorHandler.h"
#include "core/Log.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

class RMAlertViewTest : public ::testing::Test {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so animations stay off
    // through both.
    InstantAlerts instantAlerts;
    void SetUp() override { ui::Application::shared().reset(); }
    void TearDown() override { ui::Application::shared().reset(); }
};

TEST_F(RMAlertViewTest, SecondAlertIsSuppressedWhileOneShows) {
    core::LogCapture log;
    auto first = RMAlertView::make("First", "", {"OK"});
    auto second = RMAlertView::make("Second", "", {"OK"});
    EXPECT_FALSE(RMAlertView::isUIAlertViewVisible());
    first->show();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(visibleAlert(), first);
    // The text is matched in two pieces around the logged line number, so the check does not
    // depend on its value.
    EXPECT_EQ(log.count("-[RMAlertView show] [Line "), 1u);
    EXPECT_TRUE(log.contains("] Already showing UIAlertView"));

    // The suppressed alert is not queued: closing the first leaves the screen empty, and the
    // second needs its own show().
    first->tapButtonAtIndex(0);
    EXPECT_FALSE(RMAlertView::isUIAlertViewVisible());
    second->show();
    EXPECT_EQ(visibleAlert(), second);
}

class ButtonRecorder : public core::Object, public ui::AlertViewDelegate {
public:
    std::string className() const override { return "ButtonRecorder"; }
    void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { clicked.push_back(index); }
    std::vector<int> clicked;
};

TEST_F(RMAlertViewTest, AnyAlertOnScreenSuppressesItAndAnAlertDelegateHearsTheButtons) {
    // A plain ui::AlertView, not an RMAlertView, blocks the alert just as well.
    auto other = std::make_shared<ui::AlertView>("Other", "", std::weak_ptr<ui::AlertViewDelegate>(), "OK",
                                                 std::vector<std::string>{});
    other->show();
    auto alert = RMAlertView::make("Mine", "", {"OK", "Later"});
    alert->show();
    EXPECT_FALSE(alert->isVisible());
    other->tapButtonAtIndex(0);

    auto recorder = std::make_shared<ButtonRecorder>();
    alert->setDelegate(recorder);
    EXPECT_EQ(alert->delegate(), recorder);
    alert->show();
    ASSERT_TRUE(alert->isVisible());
    alert->tapButtonAtIndex(1);
    EXPECT_EQ(recorder->clicked, std::vector<int>{1});
    EXPECT_FALSE(RMAlertView::isUIAlertViewVisible());
}

TEST_F(RMAlertViewTest, ErrorHandlerFallsBackToTheKeyAndTheDefaultText) {
    RMErrorHandler::showErrorMessage("NoSuchError");
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "NoSuchError");
    EXPECT_EQ(alert->message(), localizedText("An error has occured. \nPlease try again later"));
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    // Closed first, since an alert still on screen would suppress the next error's alert.
    alert->tapButtonAtIndex(0);

    RMErrorHandler::showErrorMessage("NoSuchError", "Try again");
    ASSERT_TRUE(visibleAlert());
    EXPECT_EQ(visibleAlert()->message(), "Try again");
}

}  // namespace
