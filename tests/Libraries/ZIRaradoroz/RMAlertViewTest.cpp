#include <gtest/gtest.h>

#include "ZIRaradoroz/RMAlertView.h"
#include "ZIRaradoroz/RMErrorHandler.h"
#include "core/Log.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

std::shared_ptr<RMAlertView> visibleAlert() {
    for (const auto& window : ui::Application::shared().windows())
        if (!window->subviews().empty())
            if (auto alert = std::dynamic_pointer_cast<RMAlertView>(window->subviews().front())) return alert;
    return nullptr;
}

class RMAlertViewTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(log.count("-[RMAlertView show] [Line "), 1u);
    EXPECT_TRUE(log.contains("] Already showing UIAlertView"));

    first->tapButtonAtIndex(0);
    EXPECT_FALSE(RMAlertView::isUIAlertViewVisible());
    second->show();
    EXPECT_EQ(visibleAlert(), second);
}

TEST_F(RMAlertViewTest, ErrorHandlerFallsBackToTheKeyAndTheDefaultText) {
    RMErrorHandler::showErrorMessage("NoSuchError");
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "NoSuchError");
    EXPECT_EQ(alert->message(), "An error has occured. \nPlease try again later");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    alert->tapButtonAtIndex(0);

    RMErrorHandler::showErrorMessage("NoSuchError", "Try again");
    ASSERT_TRUE(visibleAlert());
    EXPECT_EQ(visibleAlert()->message(), "Try again");
}

}  // namespace
