#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Classes/persons/MemoryKeychain.h"
#include "host/Driver.h"
#include "host/WindowHost.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/TemporaryHome.h"
#include "support/VirtualDisplay.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace {

// The app in its window on a display of its own, on the demo's quick-balance sign-in page.
class QuickBalanceSignInJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!testsupport::VirtualDisplay::ensure(reason)) GTEST_SKIP() << reason;
        setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "demo-consumer-secret", 1);
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        BizBalanceInApp::resetSharedInstance();
        QuickBalanceLaunchHooks::install();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        demo = std::make_unique<testsupport::DemoPeers>();
        window = std::make_unique<host::WindowHost>(host::WindowHost::Options{"Solvra", false, 1});
        auto opened = window->open();
        ASSERT_TRUE(opened) << opened.error().localizedDescription();
    }
    void TearDown() override {
        ui::WebView::setEngineFactory(nullptr);
        ui::AlertView::dismissAllWithoutNotifying();
        AIMenuViewController::setQuickBalanceHooks({});
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
    }
    bool turnUntil(const std::function<bool()>& condition, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end) window->turn();
        return condition();
    }
    void settle() {
        for (int i = 0; i < 25; ++i) window->turn();
    }
    // The window point of the middle of the page's element with the id.
    gfx::Point pointOf(ui::WebView& web, const std::string& id) {
        std::string at = web.stringByEvaluatingJavaScriptFromString(
            "(function(){var r = document.getElementById('" + id +
            "').getBoundingClientRect();return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2);})()");
        auto comma = at.find(',');
        EXPECT_NE(comma, std::string::npos) << id << ": " << at;
        if (comma == std::string::npos) return {};
        return web.convertPointToWindow({std::stod(at.substr(0, comma)), std::stod(at.substr(comma + 1))});
    }

    host::Driver driver;
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::unique_ptr<host::WindowHost> window;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(QuickBalanceSignInJourneyTest, SignsInThroughTheBanksPagesInTheWebEngineAndTheMenuKnowsQuickBalanceIsActive) {
    ASSERT_TRUE(window->launch(delegate));
    auto menu = delegate->menuViewController();
    ASSERT_NE(menu, nullptr);
    settle();
    EXPECT_FALSE(menu->isQuickBalanceActivated());

    // The activation offer over the menu of a fresh start, its page in the web engine.
    auto activate = driver.findByIdentifier("biaPopup.activate");
    ASSERT_NE(activate, nullptr);
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-quick-balance-offer-web-engine.png")));
    ASSERT_TRUE(driver.tap(activate));
    driver.finishAnimations();
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    auto screen = std::dynamic_pointer_cast<ZerkOAuthViewControllerTouch>(menu->navigationController()->topViewController());
    ASSERT_NE(screen, nullptr);
    auto web = screen->webView();
    ASSERT_TRUE(web->engine().loadsPages());
    ASSERT_TRUE(turnUntil([&] {
        return !web->isLoading() && web->displayedText().find("Aktiver hurtigsaldo") != std::string::npos;
    })) << web->displayedText();
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-quick-balance-sign-in.png")));

    // Typed into the login form as a person does.
    ASSERT_TRUE(driver.tapAt(pointOf(*web, "userid")));
    settle();
    ASSERT_TRUE(driver.type("demo"));
    ASSERT_TRUE(driver.tapAt(pointOf(*web, "password")));
    settle();
    ASSERT_TRUE(driver.type("hemmelig"));
    settle();
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('userid').value"), "demo");
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-quick-balance-sign-in-typed.png")));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('password').value"), "hemmelig");
    // Nothing is reported before the bank hands back.
    EXPECT_TRUE(BizBalanceInApp::sharedInstance()->isPending());
    EXPECT_FALSE(screen->hasCalledFinished());

    // The bank's redirect to the app's callback is caught by the screen, which fetches the access token.
    ASSERT_TRUE(driver.tapAt(pointOf(*web, "login")));
    ASSERT_TRUE(turnUntil([&] { return screen->hasCalledFinished(); })) << web->displayedText();
    EXPECT_TRUE(screen->hasDoneFinalRedirect());
    EXPECT_TRUE(keychain->items.count({BizBalanceInApp::kKeychainServiceName, ZerkOAuthViewControllerTouch::kKeychainAccountName}));
    EXPECT_TRUE(turnUntil([&] {
        driver.finishAnimations();
        return menu->navigationController()->topViewController() == menu;
    }));
    EXPECT_TRUE(turnUntil([&] { return !BizBalanceInApp::sharedInstance()->isPending(); }));
    EXPECT_TRUE(menu->isQuickBalanceActivated());
    EXPECT_TRUE(demo->server().quickBalance().rejections().empty());
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-quick-balance-signed-in-menu.png")));
}

}  // namespace
