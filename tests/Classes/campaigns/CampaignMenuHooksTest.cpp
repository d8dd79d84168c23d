/*
 * Checks what the menu does with campaign cards and the e-invoice badge once the campaign hooks
 * are installed. Set-up installs the hooks, shows a menu inside the transition controller and
 * fetches the delegate that connects the two. The tests hand elements to that delegate as if a
 * card had been tapped, then look at the recorded URLs and at the pushed or presented controllers.
 * The quick-balance hooks are separate and are installed only by the tests that need them. Hooks,
 * settings and the application object are shared by the process, so tear-down clears them.
 */
#include "campaigns/CampaignMenuHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "articles/ArticleViewController.h"
#include "articles/YoutubeArticleListViewController.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AIEInvoiceLabel.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "host/Driver.h"
#include "core/RunLoop.h"
#include "net/TLSSettings.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIAppletBaseViewController.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Window.h"

namespace {

// Stands in for the quick-balance settings applet, which other work builds.
class SettingsAppletStandIn : public AIAppletBaseViewController {
public:
    SettingsAppletStandIn() : AIAppletBaseViewController("") {}
    // The name has to be the one the class is registered under in SetUp, since the settings card
    // finds its applet by class name.
    std::string className() const override { return AIMenuCampaignDelegate::kSettingsAppletClass; }
};

// Without a second argument the element has no URL at all, which is different from an empty one.
std::shared_ptr<APCampaignElement> element(const std::string& type, std::optional<std::string> url = std::nullopt) {
    auto made = std::make_shared<APCampaignElement>();
    made->setTypeString(type);
    made->setURL(std::move(url));
    return made;
}

class CampaignMenuHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Application::shared().setURLOpener(opener);
        BizBalanceInApp::resetSharedInstance();
        SolvraAppDelegate::registerClasses();
        // The hooks must be in place before the window shows the menu, because the connection
        // fetched at the end of set-up comes into being through them.
        CampaignMenuHooks::install();
        ui::ClassRegistry::shared().registerType<SettingsAppletStandIn>(AIMenuCampaignDelegate::kSettingsAppletClass);
        root = std::make_shared<AIAppletTransitionViewController>(menu);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Lets the work queued by showing the window finish before the connection is looked up;
        // asked too early, the menu might not have one yet.
        driver.runUntilIdle();
        connection = AIMenuCampaignDelegate::of(*menu);
    }
    void TearDown() override {
        // Empty hooks take the place of the installed ones, so a menu made by a later test starts
        // without campaign or quick-balance behavior.
        AIMenuViewController::setCampaignHooks({});
        AIMenuViewController::setQuickBalanceHooks({});
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_BankMobileHost");
        // Alerts left open are removed without a callback, so none of them acts on objects that
        // are about to go away.
        ui::AlertView::dismissAllWithoutNotifying();
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
    }
    void select(const std::shared_ptr<APCampaignElement>& tapped) {
        // Calls the delegate method directly instead of sending a touch. Finishing the animations
        // afterwards means a push or presentation is complete when the test looks at the
        // controllers.
        connection->campaignViewDidSelectCampaignElement(*connection->campaignView(), tapped);
        driver.finishAnimations();
    }

    // Members are destroyed in reverse order, so the driver outlives the window and the
    // controllers declared after it.
    host::Driver driver;
    // Keeps the addresses it is asked to open, which lets the tests compare them without starting
    // a browser.
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<AIMenuViewController> menu = std::make_shared<AIMenuViewController>();
    std::shared_ptr<AIAppletTransitionViewController> root;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<AIMenuCampaignDelegate> connection;
};

}  // namespace

TEST_F(CampaignMenuHooksTest, TheMenuHoldsTheCardAreaAndAHiddenBadge) {
    ASSERT_NE(connection, nullptr);
    auto area = connection->campaignView();
    ASSERT_NE(area, nullptr);
    // The card area sits inside the menu's own container view, and its delegate is the connection
    // object that the other tests call.
    EXPECT_EQ(area->superview(), menu->campaignView());
    EXPECT_EQ(area->delegate(), std::static_pointer_cast<AICampaignViewDelegate>(connection));
    EXPECT_NE(area->campaignMessageLabel(), nullptr);
    ASSERT_NE(connection->eInvoiceLabel(), nullptr);
    EXPECT_TRUE(menu->eInvoiceLabel()->isHidden());
    // Without quick balance the badge stays hidden after the menu appears.
    menu->viewDidAppear(false);
    EXPECT_TRUE(menu->eInvoiceLabel()->isHidden());
}

TEST_F(CampaignMenuHooksTest, FeedCardsOpenTheirWebAddressesOnly) {
    // Each row gives a card type, its URL, an optional target and the addresses expected to be
    // opened. An http or https address opens for the feed types, while tuv, javascript and file
    // addresses open nothing. The Twitter card ignores its own URL and opens the address from the
    // settings, and BalanceActivated opens nothing although it carries a web address.
    struct {
        const char* type;
        std::optional<std::string> url;
        std::optional<std::string> target;
        std::vector<std::string> opened;
    } cases[] = {
        {"PublishableContentFeed", "https://bank.test/tilbud", std::nullopt, {"https://bank.test/tilbud"}},
        {"FacebookFeed", "http://touch.bank.test/story", std::nullopt, {"http://touch.bank.test/story"}},
        {"FacebookFeed", "tuv://openapplet?name=x", std::nullopt, {}},
        {"PublishableContentFeed", "javascript:alert(1)", std::nullopt, {}},
        {"RSSFeed", "https://bank.test/artikkel", "Safari", {"https://bank.test/artikkel"}},
        {"RSSFeed", "file:///etc/passwd", "Safari", {}},
        {"TwitterFeed", "https://elsewhere.test/", std::nullopt, {BizSettings::stringForKey("TwitterPageURL")}},
        {"BalanceActivated", "https://bank.test/", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // The recorder keeps adding to its list, so without this a case would also see the
        // addresses of the earlier ones.
        opener->clear();
        auto tapped = element(c.type, c.url);
        tapped->setTargetString(c.target);
        select(tapped);
        EXPECT_EQ(opener->openedURLs(), c.opened) << c.type << " " << c.url.value_or("");
        // No case may navigate inside the app; the menu has to be on top after each of them.
        EXPECT_EQ(root->topViewController(), menu) << c.type;
    }
}

TEST_F(CampaignMenuHooksTest, AnArticleCardPushesTheArticlePage) {
    // The same type and address as the "Safari" row above, but with no target set. That alone
    // decides that the article opens inside the app and not in the browser.
    auto tapped = element("RSSFeed", "https://bank.test/artikkel");
    tapped->setTitleKey(std::string("CampaignArticlesTitleKey"));
    tapped->setShortTitleKey(std::string("CampaignArticlesShortTitleKey"));
    tapped->setURLKey(std::string("CampaignArticlesFeedURLKey"));
    select(tapped);
    // The cast gives null if some other controller is on top, so the next assertion checks the
    // type as well as the push.
    auto page = std::dynamic_pointer_cast<ArticleViewController>(root->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->delegate(), std::static_pointer_cast<ArticleViewControllerDelegate>(connection));
    EXPECT_FALSE(root->isNavigationBarHidden());
    // Its back action pops it again.
    page->delegate()->popViewController();
    // The pop is animated too, so it has to finish before the top controller is compared.
    driver.finishAnimations();
    EXPECT_EQ(root->topViewController(), menu);
}

TEST_F(CampaignMenuHooksTest, TheSettingsCardStartsTheSettingsAppletInANavigationController) {
    select(element("DeactivateBalance"));
    // The settings applet is presented over the root and not pushed onto it, so it is found
    // through presentedViewController, wrapped in a navigation controller of its own.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<SettingsAppletStandIn>(navigation->topViewController()), nullptr);
}

TEST_F(CampaignMenuHooksTest, AVideoCardPushesItsVideoListAndTheOfferShowsTheActivationPopup) {
    auto tapped = element("YouTube");
    tapped->setTitleKey(std::string("CampaignVideoTitleKey"));
    select(tapped);
    auto list = std::dynamic_pointer_cast<YoutubeArticleListViewController>(root->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(root->isNavigationBarHidden());
    // Goes back through the connection, the same object that handled the tap. The menu must be on
    // top again before the second half of the test selects another card.
    connection->popViewController();
    driver.finishAnimations();
    EXPECT_EQ(root->topViewController(), menu);

    // Installed only at this point, because the activation popup belongs to quick balance and the
    // video part does not need it.
    QuickBalanceLaunchHooks::install();
    select(element("ActivateBalance"));
    ASSERT_NE(menu->biaPopupView(), nullptr);
    // Having a superview shows that the popup was placed in the view tree and not merely created.
    EXPECT_NE(menu->biaPopupView()->superview(), nullptr);
}

TEST_F(CampaignMenuHooksTest, TheBadgeShowsTheCountOnceQuickBalanceIsActive) {
    // The quick-balance start from a stored token, as the menu makes it.
    testsupport::TestServer bank{testsupport::TestServer::Scheme::HTTPS};
    auto keychain = std::make_shared<personstest::MemoryKeychain>();
    ZerkOAuthViewControllerTouch::setKeychain(keychain);
    net::TLSSettings::setAdditionalCAFile(bank.writeAuthorityFile());
    setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(bank.port())).c_str(), 1);
    // The three routes answer in turn for the configuration, the account list and the e-invoice
    // count. They are set before the start, so no request can arrive ahead of its answer.
    bank.route("/portalfront/tuv_mob/config/tuv_version_control",
               testsupport::TestReply::text(R"({"validVersions":["5.2"],"accountsTimeout":300,"sumBalanceTimeout":300,)"
                                            R"("transactionsTimeout":300,"eInvoiceTimeout":300})"));
    bank.route(BizBalanceInApp::kAccountsPath,
               testsupport::TestReply::text(R"({"accountList":[{"name":"a","currency":"NOK","id":"A"}]})"));
    bank.route(BizBalanceInApp::kEInvoicePath, testsupport::TestReply::text(R"({"value":3})"));
    keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
    // The hooks come before the start call, which would otherwise find no quick-balance hooks in
    // the menu.
    QuickBalanceLaunchHooks::install();
    menu->startBalanceInAppInitialization();
    auto service = BizBalanceInApp::sharedInstance();
    // The start goes over real requests to the local server, so the main loop runs until the count
    // has arrived, or gives up at the limit and fails here.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return service->getEInvoiceCount() == 3; }, 10));
    // The count can be set while the notice to the badge is still queued; this lets it through
    // before the label is read.
    core::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(menu->eInvoiceLabel()->isHidden());
    EXPECT_EQ(connection->eInvoiceLabel()->countLabel()->text(), "3");

    // A failed start hides it again at the next appearance.
    service->setInitializingBalanceInAppFailed(true);
    menu->viewDidAppear(false);
    EXPECT_TRUE(menu->eInvoiceLabel()->isHidden());

    // A press opens the e-invoices of the mobile bank.
    opener->clear();
    // The action is sent straight to the control, so it fires although the badge was hidden again
    // just above.
    connection->eInvoiceLabel()->sendActionsForControlEvents(ui::TouchUpInside);
    ASSERT_EQ(opener->openedURLs().size(), 1u);
}
