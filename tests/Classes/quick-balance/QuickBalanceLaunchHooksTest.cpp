#include "quick-balance/QuickBalanceLaunchHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/persons/MemoryKeychain.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "net/TLSSettings.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIMenuViewController.h"
#include "shell/ShellBaseClasses.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace {

const char* kConfigPath = "/portalfront/tuv_mob/config/tuv_version_control";

class QuickBalanceLaunchHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        BizBalanceInApp::resetSharedInstance();
        ShellBaseClasses::registerAll();
        QuickBalanceLaunchHooks::install();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        net::TLSSettings::setAdditionalCAFile(bank.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(bank.port())).c_str(), 1);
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
    bool settled() {
        return core::RunLoop::main().runUntil([] { return !BizBalanceInApp::sharedInstance()->isPending(); }, 10);
    }

    testsupport::TestServer bank{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
};

TEST_F(QuickBalanceLaunchHooksTest, MenuStartsFromTheStoredTokenAtLoadAndAtEachReturn) {
    keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
    auto menu = std::make_shared<AIMenuViewController>();
    menu->view();
    EXPECT_TRUE(BizBalanceInApp::sharedInstance()->isPending());
    foreground();  // while the start runs: no second one
    ASSERT_TRUE(settled());
    EXPECT_EQ(bank.hits(kConfigPath), 1);
    EXPECT_TRUE(menu->isQuickBalanceActivated());

    foreground();
    ASSERT_TRUE(settled());
    EXPECT_EQ(bank.hits(kConfigPath), 2);
}

TEST_F(QuickBalanceLaunchHooksTest, WithoutATokenTheMenuKnowsQuickBalanceIsOff) {
    auto menu = std::make_shared<AIMenuViewController>();
    menu->view();
    EXPECT_FALSE(BizBalanceInApp::sharedInstance()->isPending());
    EXPECT_FALSE(menu->isQuickBalanceActivated());
    EXPECT_EQ(bank.hits(kConfigPath), 0);
}

}  // namespace
