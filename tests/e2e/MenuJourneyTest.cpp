#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/HTTPCookieStorage.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMenuWallCell.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/AISpringBoardView.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// A tile of the middle column on the springboard page on show: a swipe centred on it stays on screen.
std::shared_ptr<ui::View> tileOnShownPage(AIWallView& wall) {
    auto card = std::dynamic_pointer_cast<AIMenuWallCell>(wall.selectedWallViewCell());
    if (!card || card->appletButtonArray().size() < 2) return nullptr;
    return card->appletButtonArray()[1];
}

class MenuJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::Application::shared().setURLOpener(opener);
        net::HTTPCookieStorage::shared().deleteAllCookies();
    }
    void TearDown() override {
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    // Swipes from a tile of the page on show and lets the board come to rest on a page.
    void swipeSpringBoard(AIWallView& wall, ui::SwipeDirection direction) {
        ASSERT_TRUE(driver.swipe(tileOnShownPage(wall), direction, 200));
        for (int i = 0; i < 20; ++i) driver.advance(0.05);
        driver.finishAnimations();
        auto scroll = wall.scrollView();
        EXPECT_EQ(scroll->contentOffset().x, wall.selectedIndex() * scroll->bounds().width());
    }
    void screenshot(const std::string& name) {
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }

    host::Driver driver;
    host::HeadlessHost headless;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(MenuJourneyTest, MenuSpringboardMobileBankAndPension) {
    ASSERT_TRUE(headless.launch(delegate));
    auto menu = delegate->menuViewController();
    ASSERT_NE(menu, nullptr);
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
    ASSERT_NE(root, nullptr);
    driver.runUntilIdle();
    screenshot("e2e-menu.png");

    // Six tiles a page on the short screen: eleven applets make two pages.
    auto springBoard = menu->springBoardView();
    ASSERT_NE(springBoard, nullptr);
    EXPECT_EQ(springBoard->appletWrapperKeys(), (std::vector<std::string>{"AppletsPage2Key", "AppletsPage3Key"}));
    auto wall = springBoard->appletWallView();
    EXPECT_EQ(wall->selectedIndex(), 0);
    // A swipe that starts on a tile pages the springboard and opens nothing.
    swipeSpringBoard(*wall, ui::SwipeLeft);
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_NE(driver.findByIdentifier("MainMenuPensionKey"), nullptr);
    screenshot("e2e-springboard-page2.png");
    swipeSpringBoard(*wall, ui::SwipeRight);
    EXPECT_EQ(wall->selectedIndex(), 0);
    EXPECT_FALSE(menu->isAppletRunning());

    // The mobile bank slides up over the menu.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.mobileBank")));
    EXPECT_EQ(root->transitionType(), AIAppletTransitionViewController::kTransitionSlide);
    driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
    driver.runUntilIdle();
    auto page = std::dynamic_pointer_cast<AIMobileBankWebViewController>(root->presentedViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(menu->isRunningMobileBankApplet());
    EXPECT_EQ(page->navigationPath(), std::optional<std::string>("/MenuViewController"));
    screenshot("e2e-mobile-bank.png");
    // No page reaches the test machine: the error text shows at the latest when the watchdog fires.
    driver.advance(AIMobileBankWebViewController::kLoadTimeout + 1);
    EXPECT_TRUE(page->didFailLoad());
    EXPECT_TRUE(page->webView()->isHidden());

    ASSERT_TRUE(driver.tap(driver.findByIdentifier("mobileBank.close")));
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_FALSE(menu->isRunningMobileBankApplet());
    screenshot("e2e-menu-after-mobile-bank.png");

    // The pension tile hands the pension page to the browser; the menu stays free.
    swipeSpringBoard(*wall, ui::SwipeLeft);
    ASSERT_EQ(wall->selectedIndex(), 1);
    auto pension = driver.findByIdentifier("MainMenuPensionKey");
    ASSERT_TRUE(driver.tap(pension));
    driver.runUntilIdle();
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://m.tuv.no/pensjon"});
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
