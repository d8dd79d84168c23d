#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/persons/MemoryKeychain.h"
#include "WindowJourney.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/AIEInvoiceLabel.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "campaigns/CampaignAccounts.h"
#include "campaigns/CampaignMenuHooks.h"
#include "host/Driver.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/WebView.h"

namespace {

// The app in its window on a display of its own, on the demo's quick-balance sign-in page.
class QuickBalanceSignInJourneyTest : public journey::WindowJourney {
protected:
    void install() override {
        setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "demo-consumer-secret", 1);
        BizBalanceInApp::resetSharedInstance();
        QuickBalanceLaunchHooks::install();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
    }
    void uninstall() override {
        AIMenuViewController::setQuickBalanceHooks({});
        AIMenuViewController::setCampaignHooks({});
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        BizBalanceInApp::resetSharedInstance();
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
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

    // Signs in from the activation offer of a fresh start on the bank's pages as a person does,
    // and waits until quick balance is active.
    void signIn(const std::shared_ptr<AIMenuViewController>& menu) {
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
    }

    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
};

TEST_F(QuickBalanceSignInJourneyTest, SignsInThroughTheBanksPagesInTheWebEngineAndTheMenuKnowsQuickBalanceIsActive) {
    ASSERT_TRUE(window->launch(delegate));
    auto menu = delegate->menuViewController();
    ASSERT_NE(menu, nullptr);
    settle();
    EXPECT_FALSE(menu->isQuickBalanceActivated());

    ASSERT_NO_FATAL_FAILURE(signIn(menu));
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-quick-balance-signed-in-menu.png")));
}

TEST_F(QuickBalanceSignInJourneyTest, AfterSigningInTheCardsShowTheAccountsWithBalancesAndOneFlipsToItsTransactions) {
    CampaignMenuHooks::install();
    ASSERT_TRUE(window->launch(delegate));
    auto menu = delegate->menuViewController();
    ASSERT_NE(menu, nullptr);
    auto connection = AIMenuCampaignDelegate::of(*menu);
    ASSERT_NE(connection, nullptr);
    auto area = connection->campaignView();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(turnUntil([&] { return !area->bizCampaign() && !area->spinnerView(); }));
    EXPECT_FALSE(area->isShowingBalanceInApp());
    EXPECT_TRUE(menu->eInvoiceLabel()->isHidden());

    ASSERT_NO_FATAL_FAILURE(signIn(menu));
    // The account list and the card feeds of quick balance arrive; then the cards are planned anew.
    ASSERT_TRUE(turnUntil([&] { return area->isShowingBalanceInApp() && !area->spinnerView() && !area->bizCampaign(); }));
    settle();
    EXPECT_EQ(area->theCards(),
              (std::vector<std::string>{"BalanceActivated", "BalanceActivated2", "Rssfeed0", "Account0", "DeactivateBalance"}));
    // The savings account shown as well, as the quick-balance settings do: the cards follow.
    auto service = BizBalanceInApp::sharedInstance();
    ASSERT_EQ(service->getAbsoluteNumAccounts(), 4);
    service->toggleAccount(1);
    settle();
    const std::vector<std::string> cards{"BalanceActivated", "BalanceActivated2", "Rssfeed0", "Account0", "Account1",
                                         "DeactivateBalance"};
    ASSERT_EQ(area->theCards(), cards);
    // The demo customer's two e-invoices show on the badge.
    ASSERT_TRUE(turnUntil([&] { return !menu->eInvoiceLabel()->isHidden(); }));
    EXPECT_EQ(connection->eInvoiceLabel()->countLabel()->text(), "2");

    auto wall = area->campaignWallView();
    auto centre = [&] { return std::dynamic_pointer_cast<AICampaignWallCell>(wall->selectedWallViewCell()); };
    auto swipe = [&](ui::SwipeDirection direction) {
        ASSERT_TRUE(driver.swipe(centre(), direction, 200));
        for (int i = 0; i < 20; ++i) driver.advance(0.05);
        driver.finishAnimations();
        settle();
    };
    // Paged through as a person flicks; each account card fetches its balance as it comes to the centre.
    for (std::size_t page = 0; page < cards.size(); ++page) {
        if (page > 0) {
            ASSERT_NO_FATAL_FAILURE(swipe(ui::SwipeLeft));
        }
        ASSERT_EQ(wall->selectedIndex(), static_cast<int>(page));
        if (cards[page].rfind("Account", 0) == 0) {
            const int n = AICampaignView::extractIndexFromString(cards[page]);
            ASSERT_TRUE(turnUntil([&] {
                auto account = CampaignAccounts::account(n);
                return account && account->cardFrontStatus() == BizBalanceInAppAccount::Ready;
            })) << cards[page];
            settle();
            ASSERT_NE(centre()->labelBalanceInKR(), nullptr) << cards[page];
            EXPECT_FALSE(centre()->labelBalanceInKR()->text().empty()) << cards[page];
        }
        EXPECT_TRUE(window->screenshot(
            testsupport::artifactPath("e2e-quick-balance-card-" + std::to_string(page) + "-" + cards[page] + ".png")));
    }

    // Back to the second account, whose card flips to its last transactions; the wall holds still meanwhile.
    ASSERT_NO_FATAL_FAILURE(swipe(ui::SwipeRight));
    ASSERT_EQ(wall->selectedIndex(), 4);
    ASSERT_TRUE(driver.tap(centre()));
    ASSERT_TRUE(turnUntil([&] {
        driver.finishAnimations();
        auto account = CampaignAccounts::account(1);
        return centre()->transactionView() && account && account->cardBackStatus() == BizBalanceInAppAccount::Ready;
    }));
    settle();
    EXPECT_FALSE(wall->scrollView()->isScrollEnabled());
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-quick-balance-account-back.png")));
}

}  // namespace
