/*
 * Opens the bank's video list in the headless app, waits for its rows and stills, opens one video
 * and goes back to the menu. The list and the page load from the demo server on real time, so the
 * test waits on conditions and not on a fixed number of turns. The list's home button reaches the
 * menu through a small delegate that the fixture owns. SetUp launches the app, so each test begins
 * with the menu on its stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "articles/ArticleScreenClasses.h"
#include "articles/YoutubeArticleListViewController.h"
#include "articles/YoutubeWebViewController.h"
#include "core/RunLoop.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/NavigationItem.h"
#include "ui/RecordingURLOpener.h"

namespace {

// The bank's videos on the demo video host. The menu's video card is not there yet, so the
// journey opens the list as the card will: by class name, on the menu's stack, with the menu
// closing it.
class VideoJourneyTest : public ::testing::Test {
protected:
    // Hands the list's home button on to the menu.
    struct MenuCloser : YoutubeArticleListViewControllerDelegate {
        // Held weakly so that the closer does not keep the menu alive; once the menu is gone, the
        // home button does nothing.
        std::weak_ptr<AIMenuViewController> menu;
        void popViewController() override {
            if (auto owner = menu.lock()) owner->popViewController();
        }
    };

    // The hooks, the screen classes and the peers come before the launch. The menu and its stack
    // can be fetched only after it, and both are asserted because the test uses them unchecked.
    void SetUp() override {
        journey::startAfresh(opener);
        CurrencyLaunchHooks::install();
        ArticleScreenClasses::registerAll();
        demo = std::make_unique<testsupport::DemoPeers>();
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        // The closer exists from the fixture's construction, but has no menu to pass the call to
        // until this line.
        closer->menu = menu;
        driver.runUntilIdle();
    }
    void TearDown() override {
        journey::stopRatesAndAlerts();
        journey::forgetApplicationAndStore();
    }
    // Waits up to 20 seconds of real time for the condition, then lets the loop go idle and ends
    // the animations even when the condition never held. The result tells whether it did.
    bool settle(const std::function<bool()>& done) {
        bool ok = core::RunLoop::main().runUntil(done, 20);
        driver.runUntilIdle();
        driver.finishAnimations();
        return ok;
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
    std::shared_ptr<MenuCloser> closer = std::make_shared<MenuCloser>();
};

TEST_F(VideoJourneyTest, TheVideoListShowsTheBanksVideosAndOneOpensItsPage) {
    // Created by name, which works only because SetUp registered the article screens.
    auto list = std::dynamic_pointer_cast<YoutubeArticleListViewController>(
        ui::ClassRegistry::shared().create("YoutubeArticleListViewController"));
    ASSERT_TRUE(list);
    list->setURLStringWithTitle("https://" + BizSettings::stringForKey("VideoServiceHost") + "/feeds/tuv/videoer", "Videoer");
    root->pushViewController(list, true);
    root->setNavigationBarHidden(false, true);
    // The delegate has to be set before the home button is used at the end, since the list hands
    // the closing on to it.
    list->setDelegate(closer);
    list->view();
    // Waiting for all ten rows comes before the check of the stills: with no visible cells the
    // loop below would find nothing missing and pass at once.
    ASSERT_TRUE(settle([&] { return list->tableView()->numberOfRowsInSection(0) == 10; }));
    // Every row in sight shows its still.
    ASSERT_TRUE(settle([&] {
        for (const auto& cell : list->tableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<YoutubeArticleListCell>(cell);
            // One row of another class, or one still without its image, makes the whole condition
            // false, and it is tried again on the next pass.
            if (!row || !row->videoImage()->image()) return false;
        }
        return true;
    }));
    EXPECT_TRUE(journey::rowShowing(*list->tableView(), "Fem sparetips for unge"));
    journey::screenshot(driver, "e2e-video-list.png");

    auto row = journey::rowShowing(*list->tableView(), "Kom i gang med mobilbanken");
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row));
    // The condition holds at once, so this call only lets the loop go idle and ends the push
    // animation before the top screen is read.
    settle([] { return true; });
    auto page = std::dynamic_pointer_cast<YoutubeWebViewController>(root->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->item()->youtubeId(), "MobilB4nk-1");
    ASSERT_TRUE(settle([&] { return !page->theWebView()->isLoading(); }));
    const std::string shown = page->theWebView()->displayedText();
    EXPECT_NE(shown.find("Kom i gang med mobilbanken"), std::string::npos) << shown;
    // The id of the tapped row has to come back in the embed address, which ties the page to the
    // video that was chosen.
    EXPECT_NE(shown.find("/embed/MobilB4nk-1"), std::string::npos) << shown;
    journey::screenshot(driver, "e2e-video-page.png");

    // Back to the list, and home to the menu.
    AIBaseViewController::buttonOfItem(*page->navigationItem()->leftBarButtonItem())->sendActionsForControlEvents(ui::TouchUpInside);
    settle([] { return true; });
    // Compares the object itself: going back has to uncover the same list, not a new one.
    ASSERT_EQ(root->topViewController(), list);
    // The button's action is sent directly, without a tap by the driver. It travels from the list
    // to the closer and on to the menu's popViewController.
    AIBaseViewController::buttonOfItem(*list->navigationItem()->leftBarButtonItem())->sendActionsForControlEvents(ui::TouchUpInside);
    settle([] { return true; });
    EXPECT_EQ(root->topViewController(), menu);
    // The bar was shown when the list was pushed; leaving for the menu has to hide it again.
    EXPECT_TRUE(root->isNavigationBarHidden());
}

}  // namespace
