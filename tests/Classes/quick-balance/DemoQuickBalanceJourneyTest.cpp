/*
 * Signs in to quick balance against the demo peers and checks both a complete journey and a
 * refused token. The fixture resets the shared application, animator and service, then puts a
 * navigation controller on a 320 by 480 window and runs the loop until idle. The first test posts
 * the login form through the screen's web view, waits for the service to become active, and then
 * loads one account's balance and transactions. The second starts from a stored token that the
 * provider answers with a rejection. Both read the provider's own list of rejections, so they
 * judge what the server saw as well as what the app shows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/persons/MemoryKeychain.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/ShellBaseClasses.h"
#include "support/DemoPeers.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

class Root : public ui::ViewController {
public:
    std::string className() const override { return "TestRoot"; }
};

// The demo's quick-balance provider checks every signature: the legs of the sign-in and each
// of the four services.
class DemoQuickBalanceJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the service is first used and removed in TearDown, because the environment
        // outlives a single test.
        setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "demo-consumer-secret", 1);
        peers = std::make_unique<testsupport::DemoPeers>();
        ui::Application::shared().reset();
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        BizBalanceInApp::resetSharedInstance();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }
    void TearDown() override {
        // The keychain is a static setting that outlives the fixture, so it is cleared to keep
        // this test's tokens from reaching the next one.
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        ui::AlertView::dismissAllWithoutNotifying();
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
        peers.reset();
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
    }
    // Returns false when the limit of 15 runs out, which is why callers wrap it in ASSERT_TRUE
    // instead of carrying on with half-loaded state.
    bool runUntil(const std::function<bool()>& done) { return core::RunLoop::main().runUntil(done, 15); }

    std::unique_ptr<testsupport::DemoPeers> peers;
    host::Driver driver;
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Root> root = std::make_shared<Root>();
    // Built from root, so root has to stay declared above it: members are initialised in
    // declaration order.
    std::shared_ptr<AIBaseNavigationController> navigation = std::make_shared<AIBaseNavigationController>(root);
};

TEST_F(DemoQuickBalanceJourneyTest, SignInThenEverySignedServiceOfTheDemoCustomer) {
    auto service = BizBalanceInApp::sharedInstance();
    service->signIntoTUVBalanceService(navigation);
    driver.runUntilIdle();
    auto screen = std::dynamic_pointer_cast<ZerkOAuthViewControllerTouch>(navigation->topViewController());
    ASSERT_TRUE(screen);
    // A request exists once the screen has an address to show, and the page text can be read after
    // loading ends, so both are awaited.
    ASSERT_TRUE(runUntil([&] { return screen->request() && !screen->webView()->isLoading(); }));
    EXPECT_NE(screen->webView()->engine().documentText().find("Aktiver hurtigsaldo"), std::string::npos);

    // The login form's submission, as the page would send it.
    std::string token;
    // The token comes from the address the screen opened, which ties the posted form to this
    // sign-in. Without that item it would stay empty.
    for (const auto& item : screen->request()->url()->queryItems())
        if (item.name == "oauth_token") token = item.value.value_or("");
    net::URLRequest submit(*core::URL::parse(BizBalanceInApp::serviceURL(BizBalanceInApp::kAuthorizePath)));
    submit.setMethod(net::HTTPMethod::Post);
    submit.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    std::string body = "oauth_token=" + token + "&userid=demo&password=secret";
    submit.setBody(core::Data(body.begin(), body.end()));
    screen->webView()->loadRequest(submit);
    // The bank's redirect to the callback is caught before anything loads.
    ASSERT_TRUE(runUntil([&] { return screen->hasDoneFinalRedirect(); }));
    ASSERT_TRUE(runUntil([&] { return service->isActivated() && !service->isPending(); }));
    // The e-invoice count gets its own wait, since being activated and no longer pending does not
    // show that it has arrived.
    ASSERT_TRUE(runUntil([&] { return service->getEInvoiceCount() == 2; }));
    EXPECT_FALSE(service->initializingBalanceInAppFailed());
    EXPECT_EQ(service->getAbsoluteNumAccounts(), 4);
    // One account is listed here against an absolute number of four, so 0 is the one index used
    // below.
    EXPECT_EQ(service->getNumAccounts(), 1);
    EXPECT_EQ(navigation->topViewController(), root);

    service->fetchTransactionSumBalance(0);
    service->fetchTransactions(0);
    auto account = service->getAccount(0);
    // Front and back are filled by separate fetches and may finish in either order. Waiting for
    // both to leave Loading also ends the wait on a failure, and the Ready checks below then
    // report it.
    ASSERT_TRUE(runUntil([&] {
        return account->cardFrontStatus() != BizBalanceInAppAccount::Loading &&
               account->cardBackStatus() != BizBalanceInAppAccount::Loading;
    }));
    EXPECT_EQ(account->cardFrontStatus(), BizBalanceInAppAccount::Ready);
    EXPECT_EQ(account->balance(), "24 531,75");
    EXPECT_EQ(account->cardBackStatus(), BizBalanceInAppAccount::Ready);
    EXPECT_EQ(account->transactions().size(), 10u);  // "count=10" was signed with the rest
    EXPECT_TRUE(peers->server().quickBalance().rejections().empty());
}

TEST_F(DemoQuickBalanceJourneyTest, AForgedSignatureIsRefused) {
    // Stored before the service starts, so startFromMenu finds a token and no sign-in screen is
    // needed.
    keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=at-unknown&oauth_token_secret=x");
    auto service = BizBalanceInApp::sharedInstance();
    service->startFromMenu();
    ASSERT_TRUE(runUntil([&] { return !service->isPending(); }));
    EXPECT_TRUE(service->initializingBalanceInAppFailed());
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(peers->server().quickBalance().rejections().empty());
    EXPECT_EQ(peers->server().quickBalance().rejections().back(), "token_rejected");
    // The bank's token error asks whether to sign in again.
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
}

}  // namespace
