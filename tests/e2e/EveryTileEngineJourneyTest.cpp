#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "AppletClasses.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "WindowClick.h"
#include "host/Driver.h"
#include "host/WindowHost.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIBaseViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMenuWallCell.h"
#include "shell/APAppletWebWrapper.h"
#include "shell/AISpringBoardView.h"
#include "shell/AIWallView.h"
#include "shell/BizApplet.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "support/VirtualDisplay.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace {

// The app in its window on a display of its own, on the demo peers, with the real web engine:
// a person clicks every tile of the menu in turn, looks at what opens and goes home again.
class EveryTileEngineJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!testsupport::VirtualDisplay::ensure(reason)) GTEST_SKIP() << reason;
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        APCoreData::sharedInstance()->resetInstance();
        journey::installEveryApplet();
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        demo = std::make_unique<testsupport::DemoPeers>();
        window = std::make_unique<host::WindowHost>(host::WindowHost::Options{"Solvra", false, 1});
        auto opened = window->open();
        ASSERT_TRUE(opened) << opened.error().localizedDescription();
        ui::Application::shared().setURLOpener(opener);
        opener->setCanOpenScheme("https", true);
    }
    void TearDown() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::WebView::setEngineFactory(nullptr);
        ui::AlertView::dismissAllWithoutNotifying();
        net::Reachability::setShared(nullptr);
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCoreData::sharedInstance()->resetInstance();
    }
    bool turnUntil(const std::function<bool()>& condition, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            window->turn();
            driver.advance(0.05);
        }
        return condition();
    }
    void settle() {
        for (int i = 0; i < 25; ++i) {
            window->turn();
            driver.advance(0.05);
        }
        driver.finishAnimations();
    }
    bool click(gfx::Point point) { return journey::clickInWindow(point); }
    // Brings the springboard page with the tile to the screen and answers the tile.
    std::shared_ptr<ui::View> showTile(AIMenuViewController& menu, const std::string& titleKey) {
        auto wall = menu.springBoardView()->appletWallView();
        const auto& keys = menu.springBoardView()->appletWrapperKeys();
        for (std::size_t page = 0; page < keys.size(); ++page)
            for (const auto& applet : menu.applets().at(keys[page]))
                if (applet->appletTitle() == titleKey) {
                    for (int tries = 0; wall->selectedIndex() != static_cast<int>(page) && tries < 3; ++tries) {
                        auto card = std::dynamic_pointer_cast<AIMenuWallCell>(wall->selectedWallViewCell());
                        if (!card || card->appletButtonArray().size() < 2) return nullptr;
                        driver.swipe(card->appletButtonArray()[1],
                                     wall->selectedIndex() < static_cast<int>(page) ? ui::SwipeLeft : ui::SwipeRight, 200);
                        settle();
                    }
                    return driver.findByIdentifier(titleKey);
                }
        return nullptr;
    }
    // Home again, as a person goes: the home or close button of the screen on top.
    void goHome(AIMenuViewController& menu, AIAppletTransitionViewController& root) {
        ui::AlertView::dismissAllWithoutNotifying();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root.presentedViewController());
        auto top = navigation ? navigation->topViewController() : root.presentedViewController();
        auto item = top ? top->navigationItem()->leftBarButtonItem() : nullptr;
        if (!item || !driver.tap(AIBaseViewController::buttonOfItem(*item))) menu.closeApplet();
        EXPECT_TRUE(turnUntil([&] { return !root.presentedViewController() && !menu.isAppletRunning(); }))
            << (top ? top->className() : std::string("nothing"));
        settle();
    }

    host::Driver driver;
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::unique_ptr<host::WindowHost> window;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(EveryTileEngineJourneyTest, EveryTileOfTheMenuOpensItsApplet) {
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    ASSERT_TRUE(window->launch(delegate));
    auto menu = delegate->menuViewController();
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
    ASSERT_NE(root, nullptr);
    settle();
    // The quick-balance offer of a fresh start lies over the menu: closed first.
    EXPECT_TRUE(journey::closeActivationOffer(driver));
    settle();
    int number = 0;
    for (const auto& applet : BizApplet::registry()) {
        const std::string& key = applet->appletTitle();
        SCOPED_TRACE(key);
        auto tile = showTile(*menu, key);
        ASSERT_NE(tile, nullptr);
        const std::size_t handedOff = opener->openedURLs().size();
        ASSERT_TRUE(click(tile->convertPointToWindow(tile->bounds().center())));
        const std::string shot = "e2e-tile-" + std::to_string(++number) + "-" + applet->appletClassName() + ".png";
        if (applet->appletPresentationStyle() == AppletPresentationSystemBrowser) {
            // Handed to the browser: the hand-off is the opening, and the menu stays.
            ASSERT_TRUE(turnUntil([&] { return opener->openedURLs().size() > handedOff; })) << "the tile opened nothing";
            auto web = std::dynamic_pointer_cast<APAppletWebWrapper>(applet);
            ASSERT_NE(web, nullptr);
            EXPECT_EQ(opener->openedURLs().back(),
                      RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(web->appletURLKey()));
            EXPECT_EQ(root->presentedViewController(), nullptr);
            continue;
        }
        ASSERT_TRUE(turnUntil([&] { return root->presentedViewController() != nullptr; })) << "the tile opened nothing";
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
        auto first = navigation ? navigation->topViewController() : root->presentedViewController();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->className(), applet->appletClassName());
        // What the applet fetches at its start arrives before the picture.
        turnUntil([] { return false; }, 1.5);
        settle();
        EXPECT_TRUE(window->screenshot(testsupport::artifactPath(shot))) << shot;
        goHome(*menu, *root);
    }
    EXPECT_EQ(number, 11);
}

}  // namespace
