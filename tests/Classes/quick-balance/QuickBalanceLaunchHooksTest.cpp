/*
 * Checks how the installed launch hooks tie the menu's life to the shared quick-balance service. A
 * local HTTPS server plays the bank and counts hits for each path, and those counts show whether a
 * start or a refresh took place. With a stored token, loading the menu's view or returning to the
 * foreground starts the service; without one, loading the view asks the bank for nothing. The last
 * test opens and closes the mobile bank applet and compares the counts before and after. The
 * service, hooks, keychain and settings are process-wide, so SetUp and TearDown put them in place
 * and take them away around each test.
 */
#include "quick-balance/QuickBalanceLaunchHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/persons/MemoryKeychain.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "net/TLSSettings.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/ShellBaseClasses.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

// Fetched once for each completed start in these tests, so its hit count serves as the number of
// starts.
const char* kConfigPath = "/portalfront/tuv_mob/config/tuv_version_control";

class QuickBalanceLaunchHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        BizBalanceInApp::resetSharedInstance();
        ShellBaseClasses::registerAll();
        QuickBalanceLaunchHooks::install();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        // The test server's certificate comes from its own authority, so the client has to be told
        // of that authority before its first HTTPS request.
        net::TLSSettings::setAdditionalCAFile(bank.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(bank.port())).c_str(), 1);
        // The replies are routed before any menu exists, since loading a menu's view may send the
        // first request at once.
        bank.route(kConfigPath, testsupport::TestReply::text(
                                    R"({"validVersions":["5.2"],"accountsTimeout":300,"sumBalanceTimeout":300,)"
                                    R"("transactionsTimeout":300,"eInvoiceTimeout":300})"));
        bank.route(BizBalanceInApp::kAccountsPath, testsupport::TestReply::text(
                                                       R"({"accountList":[{"name":"a","currency":"NOK","id":"A"}]})"));
        bank.route(BizBalanceInApp::kEInvoicePath, testsupport::TestReply::text(R"({"value":2})"));
    }
    void TearDown() override {
        AIMenuViewController::setQuickBalanceHooks({});
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_BankMobileHost");
        ui::AlertView::dismissAllWithoutNotifying();
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
    }
    void foreground() {
        core::NotificationCenter::defaultCenter().post(ui::Application::kWillEnterForegroundNotification);
    }
    // True at once when nothing is pending, so on its own it does not prove that a start ran.
    // Tests pair it with a pending check or a hit count.
    bool settled() {
        return core::RunLoop::main().runUntil([] { return !BizBalanceInApp::sharedInstance()->isPending(); }, 10);
    }

    testsupport::TestServer bank{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
};

TEST_F(QuickBalanceLaunchHooksTest, MenuStartsFromTheStoredTokenAtLoadAndAtEachReturn) {
    keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
    auto menu = std::make_shared<AIMenuViewController>();
    // Asking for the view makes the menu load it, and that sets off the start. No window is
    // needed.
    menu->view();
    // Still pending because the run loop has not turned since, which puts the next notification in
    // the middle of the start.
    EXPECT_TRUE(BizBalanceInApp::sharedInstance()->isPending());
    foreground();  // while the start runs: no second one
    ASSERT_TRUE(settled());
    EXPECT_EQ(bank.hits(kConfigPath), 1);
    EXPECT_TRUE(menu->isQuickBalanceActivated());

    foreground();
    ASSERT_TRUE(settled());
    // One start from the load and one from this return; the notification sent during the first
    // start added none.
    EXPECT_EQ(bank.hits(kConfigPath), 2);
}

TEST_F(QuickBalanceLaunchHooksTest, WithoutATokenTheMenuKnowsQuickBalanceIsOff) {
    auto menu = std::make_shared<AIMenuViewController>();
    menu->view();
    EXPECT_FALSE(BizBalanceInApp::sharedInstance()->isPending());
    EXPECT_FALSE(menu->isQuickBalanceActivated());
    // With no token the menu leaves the service idle, so not even the configuration is fetched.
    EXPECT_EQ(bank.hits(kConfigPath), 0);
}

// Back from the mobile bank, an activated quick balance forgets all but its accounts and asks
// for the e-invoice count again; an inactive one does nothing.
TEST_F(QuickBalanceLaunchHooksTest, ReturnFromTheMobileBankRefreshesTheEInvoiceCountWhenActivated) {
    bank.route("/page", testsupport::TestReply::text("<html><body>Nettbank</body></html>"));
    // Both rounds share one server whose hit counts keep growing, so the checks below compare with
    // counts taken within the round. Service, hooks, keychain and menu are made afresh, so the
    // second round does not inherit the first one's token.
    for (bool activated : {true, false}) {
        SCOPED_TRACE(activated ? "activated" : "not activated");
        BizBalanceInApp::resetSharedInstance();
        QuickBalanceLaunchHooks::install();
        auto keys = std::make_shared<personstest::MemoryKeychain>();
        ZerkOAuthViewControllerTouch::setKeychain(keys);
        if (activated)
            keys->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
        host::Driver driver;
        auto menu = std::make_shared<AIMenuViewController>();
        auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
        window->setRootViewController(std::make_shared<AIAppletTransitionViewController>(menu));
        window->makeKeyAndVisible();
        ASSERT_TRUE(settled());
        // The first e-invoice request may follow after the start has settled. It is awaited here
        // so that it cannot be mistaken for the refresh counted later.
        if (activated) {
            ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return bank.hits(BizBalanceInApp::kEInvoicePath) > 0; }, 10));
        }
        const int accounts = bank.hits(BizBalanceInApp::kAccountsPath);
        EXPECT_EQ(menu->isQuickBalanceActivated(), activated);

        menu->openMobileBankWithUrl("https://127.0.0.1:" + std::to_string(bank.port()) + "/page");
        driver.finishAnimations();
        ASSERT_TRUE(menu->isRunningMobileBankApplet());
        // Read while the applet is open, so that whatever is added from here on comes from closing
        // it.
        const int before = bank.hits(BizBalanceInApp::kEInvoicePath);
        menu->closeApplet();
        driver.finishAnimations();
        EXPECT_FALSE(menu->isRunningMobileBankApplet());
        EXPECT_FALSE(menu->isAppletRunning());
        if (activated) {
            EXPECT_TRUE(core::RunLoop::main().runUntil(
                [&] { return bank.hits(BizBalanceInApp::kEInvoicePath) == before + 1; }, 10));
        }
        // Gives a surplus request the chance to go out before the exact count is checked. The wait
        // above would already be content with the first one.
        driver.runUntilIdle();
        // With 1 hit before, the activated round must end at 2, and the inactive round must end
        // where it began.
        EXPECT_EQ(bank.hits(BizBalanceInApp::kEInvoicePath), before + (activated ? 1 : 0));
        // The account list was kept, so closing the applet does not fetch it again.
        EXPECT_EQ(bank.hits(BizBalanceInApp::kAccountsPath), accounts);
    }
}

}  // namespace
