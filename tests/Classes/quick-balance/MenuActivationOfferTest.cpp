/*
 * Checks when the menu offers to activate quick balance and how the status bar follows the pop-up.
 * The bank's host points at a closed port, so the outcomes depend on the stored token, the
 * pop-up's tick box and the menu's own events. Each test calls start() to show the menu, then taps
 * the pop-up, posts the foreground notification or calls the menu directly. Offers are counted
 * from recorded page views, which separates a new offer from a pop-up that is merely still on
 * screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/NotificationCenter.h"
#include "host/Driver.h"
#include "quick-balance/AIBalanceInAppPopUpView.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/ShellBaseClasses.h"
#include "support/ClosedPort.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

// The menu with quick balance installed, on a window, with nothing listening at the bank.
class MenuActivationOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        BizBalanceInApp::resetSharedInstance();
        QuickBalanceLaunchHooks::install();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(testsupport::closedPort())).c_str(), 1);
    }
    void TearDown() override {
        // The hooks are static on the menu class, so they are emptied here or menus in later tests
        // would still run them.
        AIMenuViewController::setQuickBalanceHooks({});
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        unsetenv("SOLVRA_SETTING_BankMobileHost");
        ui::AlertView::dismissAllWithoutNotifying();
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
    }
    // Kept out of SetUp so that a test can first store a token, which has to be there before the
    // menu appears.
    void start() {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        driver.finishAnimations();
    }
    void foreground() {
        core::NotificationCenter::defaultCenter().post(ui::Application::kWillEnterForegroundNotification);
        driver.runUntilIdle();
    }
    std::shared_ptr<AIBalanceInAppPopUpView> popup() const {
        return std::dynamic_pointer_cast<AIBalanceInAppPopUpView>(menu->biaPopupView());
    }
    // The menu can keep its pop-up after taking it off screen, so a non-null pointer proves
    // nothing. What counts is whether the menu's view is still its superview.
    bool popupShows() const { return menu->biaPopupView() && menu->biaPopupView()->superview() == menu->view(); }
    int offers() const {
        int n = 0;
        // Each comparison adds 1 on an exact match and 0 otherwise, so other tracked pages leave
        // the count alone.
        for (const auto& r : tracking.records()) n += r == "page /iPhoneApp/BalanceApp/Activate/";
        return n;
    }

    host::Driver driver;
    TrackingRecorder tracking;
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<AIMenuViewController> menu = std::make_shared<AIMenuViewController>();
    // Takes menu as its content, so menu must be declared first.
    std::shared_ptr<AIAppletTransitionViewController> root = std::make_shared<AIAppletTransitionViewController>(menu);
};

TEST_F(MenuActivationOfferTest, OfferedOncePerStartWithTheStatusBarHiddenWhileItShows) {
    start();
    ASSERT_TRUE(popupShows());
    // The pop-up covers the whole 320 by 480 window, including the strip of the status bar, which
    // is why the bar is hidden meanwhile.
    EXPECT_EQ(popup()->frame(), gfx::Rect(0, 0, 320, 480));
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(BizBalanceInApp::sharedInstance()->hasShownPopupThisInstance());
    // Appearing again in the same start offers nothing more.
    menu->viewDidAppear(false);
    EXPECT_EQ(offers(), 1);

    ASSERT_TRUE(driver.tap(popup()->hoppOverButton()));
    EXPECT_FALSE(popupShows());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    menu->viewDidAppear(false);
    EXPECT_FALSE(popupShows());

    // Each return to the foreground without a token is a new start: the same pop-up, once more.
    auto first = popup();
    foreground();
    EXPECT_TRUE(popupShows());
    EXPECT_EQ(popup(), first);
    // One offer from start() and one from the return to the foreground.
    EXPECT_EQ(offers(), 2);
}

TEST_F(MenuActivationOfferTest, ATickedBoxKeepsTheMenuFromOfferingButTheCardStillOpensIt) {
    start();
    // The tick has to come before the closing tap, while the pop-up is still there to be tapped.
    ASSERT_TRUE(driver.tap(popup()->checkbox()));
    ASSERT_TRUE(driver.tap(popup()->hoppOverButton()));
    foreground();
    EXPECT_FALSE(popupShows());
    EXPECT_EQ(offers(), 1);

    // The direct call passes over the tick that silenced the foreground offer. The box still shows
    // as selected, so opening the pop-up this way does not clear the choice.
    menu->showActivateBalancePopup();
    EXPECT_TRUE(popupShows());
    EXPECT_TRUE(popup()->checkbox()->isSelected());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
}

TEST_F(MenuActivationOfferTest, NoOfferWithAStoredToken) {
    keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
    start();
    EXPECT_FALSE(popupShows());
    // Zero page views rule out a pop-up that was offered and quickly removed, which popupShows()
    // alone would miss.
    EXPECT_EQ(offers(), 0);
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
}

TEST_F(MenuActivationOfferTest, ActivatePushesTheSignInAndTheStatusBarComesBack) {
    start();
    ASSERT_TRUE(driver.tap(popup()->activateButton()));
    driver.finishAnimations();
    EXPECT_FALSE(popupShows());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    // The sign-in screen is looked for on root, the controller around the menu, because that is
    // where the push lands.
    EXPECT_NE(std::dynamic_pointer_cast<ZerkOAuthViewControllerTouch>(root->topViewController()), nullptr);
}

TEST_F(MenuActivationOfferTest, PopToRootTakesThePopUpAwayAndShowsTheStatusBarAgain) {
    start();
    ASSERT_TRUE(popupShows());
    menu->popToRoot();
    driver.finishAnimations();
    EXPECT_FALSE(popupShows());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    // The menu's own preference is checked besides the application's state, so a later status bar
    // update cannot hide the bar again.
    EXPECT_FALSE(menu->prefersStatusBarHidden());
}

}  // namespace
