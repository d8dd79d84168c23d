#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SolvraApplets.h"
#include "WindowJourney.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "host/Driver.h"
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
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"

namespace {

// The app in its window on a display of its own, on the demo peers, with the real web engine:
// a person clicks every tile of the menu in turn, looks at what opens and goes home again.
class EveryTileEngineJourneyTest : public journey::WindowJourney {
protected:
    void SetUp() override {
        WindowJourney::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ui::Application::shared().setURLOpener(opener);
        opener->setCanOpenScheme("https", true);
    }
    void TearDown() override {
        WindowJourney::TearDown();
        APCoreData::sharedInstance()->resetInstance();
    }
    void install() override {
        ui::AlertView::dismissAllWithoutNotifying();
        APCoreData::sharedInstance()->resetInstance();
        SolvraApplets::installAll();
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
    }
    void uninstall() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        net::Reachability::setShared(nullptr);
    }
    // The app's own timers run on the driver's clock, a little with every turn.
    void turn() override {
        window->turn();
        driver.advance(0.05);
    }
    void settle() {
        WindowJourney::settle();
        driver.finishAnimations();
    }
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

    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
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
