/*
 * Takes quick balance from the offer on a fresh menu through the sign-in to the settings, and
 * checks that changes there reach the menu's cards. SetUp launches the app itself, so both tests
 * begin with the offer on the screen. Three views of the same accounts are compared: the rows of
 * the settings table, the shared service and the cards on the menu. The service numbers accounts
 * in two ways, once over all of them and once over the shown ones, and the expectations depend on
 * which is asked. Waiting is done by turning the run loop until a condition holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "campaigns/CampaignMenuHooks.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/URLRequest.h"
#include "quick-balance/AIBalanceInAppMenuAppletViewController.h"
#include "quick-balance/AIBalanceInAppPopUpView.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/APAppletWrapper.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/SleepPassing.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Screen.h"
#include "ui/TableViewCell.h"

namespace {

// The app on the demo peers from a fresh home: the activation offer on the menu, the sign-in
// with the demo customer, and the quick-balance settings as the menu's card starts them.
class QuickBalanceSettingsJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is read from the environment, so it is put there before the launch; the last
        // argument replaces a value that is already set. TearDown removes it again.
        setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "demo-consumer-secret", 1);
        journey::resetApplication();
        ui::Application::shared().setURLOpener(opener);
        // The service is shared by the process, and an activation left from another test would
        // change what the menu offers.
        BizBalanceInApp::resetSharedInstance();
        CurrencyLaunchHooks::install();
        QuickBalanceLaunchHooks::install();
        CampaignMenuHooks::install();
        // Sign-in data stays in memory for this test, and the keychain has to be in place before
        // the launch.
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        demo = std::make_unique<testsupport::DemoPeers>();
        // A fatal failure in SetUp makes the test framework skip the test body but still run
        // TearDown, so the tests may use menu and root unchecked.
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        // The rates and the opening animations are done before a test looks at the menu.
        journey::waitForRates(driver);
        driver.finishAnimations();
    }
    // The keychain and the menu cards are process-wide and are taken away here. The demo peers go
    // later, with the fixture's members.
    void TearDown() override {
        journey::stopRatesAndAlerts();
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        journey::removeMenuCards();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
    }
    // The menu may still hold the view after the offer was closed, so a view without a superview
    // counts as no popup.
    std::shared_ptr<AIBalanceInAppPopUpView> popup() const {
        auto view = std::dynamic_pointer_cast<AIBalanceInAppPopUpView>(menu->biaPopupView());
        return view && view->superview() ? view : nullptr;
    }
    // Null when the menu has no campaign connection, so callers have to check it.
    std::shared_ptr<AICampaignView> cardArea() const {
        auto connection = AIMenuCampaignDelegate::of(*menu);
        return connection ? connection->campaignView() : nullptr;
    }
    // The quick-balance cards once the card feeds and the accounts are in.
    bool cardsSettled() {
        auto area = cardArea();
        // All three must hold: the balance cards are up, no campaign is shown in their place and
        // the spinner is gone. Without a card area the answer is false at once.
        return area && testsupport::runPassingSleeps([&] {
            return area->isShowingBalanceInApp() && !area->bizCampaign() && !area->spinnerView();
        }, 30);
    }
    // Needs a card area, so it is called after cardsSettled has succeeded.
    std::vector<std::string> accountCardNames() {
        std::vector<std::string> names;
        auto area = cardArea();
        auto service = BizBalanceInApp::sharedInstance();
        // Account cards are named by their place among the shown accounts: "Account0" loses its
        // first seven letters and leads to getAccount(0). Other cards are passed over.
        for (const auto& card : area->theCards())
            if (card.rfind("Account", 0) == 0) names.push_back(service->getAccount(std::stoi(card.substr(7)))->name());
        return names;
    }
    bool runUntil(const std::function<bool()>& done) { return core::RunLoop::main().runUntil(done, 20); }
    // The demo bank's login form sent as its page sends it.
    void logInAsTheDemoCustomer(ZerkOAuthViewControllerTouch& screen) {
        // The request must exist before its address can be read for the token, and the page must
        // have finished loading.
        ASSERT_TRUE(runUntil([&] { return screen.request() && !screen.webView()->isLoading(); }));
        journey::screenshot(driver, "e2e-quick-balance-offer-sign-in.png");
        std::string token;
        // The token ties the login to the request the app started, so it is taken from the address
        // of the page on screen. It stays empty if the address has none.
        for (const auto& item : screen.request()->url()->queryItems())
            if (item.name == "oauth_token") token = item.value.value_or("");
        net::URLRequest submit(*core::URL::parse(BizBalanceInApp::serviceURL(BizBalanceInApp::kAuthorizePath)));
        submit.setMethod(net::HTTPMethod::Post);
        submit.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        std::string body = "oauth_token=" + token + "&userid=demo&password=hemmelig";
        submit.setBody(core::Data(body.begin(), body.end()));
        // The form is sent through the screen's own web view, so the screen sees the answer as it
        // would after a tap on the page's button.
        screen.webView()->loadRequest(submit);
        auto service = BizBalanceInApp::sharedInstance();
        // Being activated is not enough, since work may still be pending; the steps after this
        // need the accounts.
        ASSERT_TRUE(runUntil([&] { return service->isActivated() && !service->isPending(); }));
        driver.finishAnimations();
    }
    // Null when the row is not showing or its accessory is something other than a switch.
    std::shared_ptr<ui::Switch> switchBeside(ui::TableView& table, const std::string& text) {
        auto cell = journey::rowShowing(table, text);
        return cell ? std::dynamic_pointer_cast<ui::Switch>(cell->accessoryView()) : nullptr;
    }
    // A person drags the row's grip and lets go over the row with the other text.
    void dragRow(ui::TableView& table, const std::string& from, const std::string& onto) {
        // The table has to be in editing mode and both rows showing, as the drag begins on the
        // row's grip.
        auto grip = journey::rowShowing(table, from)->reorderControl();
        auto target = journey::rowShowing(table, onto);
        ASSERT_TRUE(grip && target);
        auto window = driver.window();
        gfx::Point start = grip->convertPointToWindow({grip->bounds().midX(), grip->bounds().midY()});
        // Aims 4 points below the middle of the target row. Both points are worked out before the
        // first touch, as rows can move during the drag.
        gfx::Point end = target->convertPointToWindow({0, target->bounds().midY() + 4});
        // Keeps the finger in the grip's column, so the drag is straight up or down.
        end.x = start.x;
        window->sendTouch(ui::TouchPhase::Began, start);
        // Moves in quarters of the way, as a finger would, rather than in one jump: from y 100 to
        // 188 it passes 122, 144, 166 and 188.
        for (int i = 1; i <= 4; ++i)
            window->sendTouch(ui::TouchPhase::Moved, {start.x, start.y + (end.y - start.y) * i / 4});
        window->sendTouch(ui::TouchPhase::Ended, end);
        driver.runUntilIdle();
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
};

// Skipping has to remove the offer, bring the status bar back and hold for the rest of the run.
TEST_F(QuickBalanceSettingsJourneyTest, AFreshStartOffersQuickBalanceOnceAndSkippingLeavesTheMenu) {
    ASSERT_NE(popup(), nullptr);
    // The offer covers the whole screen, status bar included, so the bar's return below is a sign
    // that it was properly closed.
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    EXPECT_NE(driver.findByText("Activate quick balance"), nullptr);
    journey::screenshot(driver, "e2e-quick-balance-offer.png");

    ASSERT_TRUE(driver.tap(driver.findByIdentifier("biaPopup.skip")));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    // The menu appearing again in this run offers nothing more.
    menu->viewDidAppear(false);
    EXPECT_EQ(popup(), nullptr);
    journey::screenshot(driver, "e2e-quick-balance-offer-skipped.png");
}

// The steps depend on one another: sign-in, first card, settings, switches, sorting, and back to
// the menu to see the outcome.
TEST_F(QuickBalanceSettingsJourneyTest, AfterTheSignInTheSettingsHideOneAccountAndSwapTwo) {
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("biaPopup.activate")));
    driver.finishAnimations();
    EXPECT_EQ(popup(), nullptr);
    auto signIn = std::dynamic_pointer_cast<ZerkOAuthViewControllerTouch>(root->topViewController());
    ASSERT_NE(signIn, nullptr);
    // The helper's ASSERTs end the helper alone; this wrapper makes a failure there end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(logInAsTheDemoCustomer(*signIn));
    // The sign-in screen was on top of root's stack and must have removed itself.
    EXPECT_EQ(root->topViewController(), menu);
    auto service = BizBalanceInApp::sharedInstance();
    // The absolute count takes in hidden accounts too, whereas getNumAccounts counts the shown
    // ones.
    ASSERT_EQ(service->getAbsoluteNumAccounts(), 4);
    ASSERT_TRUE(cardsSettled());
    driver.runUntilIdle();
    // Of the four accounts one is shown to begin with, which is what the switches below start
    // from.
    EXPECT_EQ(accountCardNames(), (std::vector<std::string>{"Brukskonto"}));

    // The last card leads to the settings.
    auto area = cardArea();
    // Pages are numbered from 0, so the last card is at the count less one. The jump is not
    // animated, so the card can be selected after one idle run.
    area->campaignWallView()->scrollToPageIndexAnimated(static_cast<int>(area->theCards().size()) - 1, false);
    driver.runUntilIdle();
    auto settingsCard = std::dynamic_pointer_cast<AICampaignWallCell>(area->campaignWallView()->selectedWallViewCell());
    ASSERT_NE(settingsCard, nullptr);
    ASSERT_EQ(settingsCard->campaignElement()->typeString(), "DeactivateBalance");
    ASSERT_TRUE(driver.tap(settingsCard));
    driver.finishAnimations();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto settings = std::dynamic_pointer_cast<AIBalanceInAppMenuAppletViewController>(navigation->topViewController());
    ASSERT_NE(settings, nullptr);
    auto table = settings->settingsTableView();
    // Hidden accounts have rows as well, otherwise they could not be switched on.
    EXPECT_EQ(table->numberOfRowsInSection(0), 4u);
    EXPECT_NE(journey::rowShowing(*table, "Felleskonto (shared)"), nullptr);
    journey::screenshot(driver, "e2e-quick-balance-settings.png");

    // Sparekonto on, then Brukskonto off: one account hidden of the two shown.
    ASSERT_TRUE(driver.tap(switchBeside(*table, "Sparekonto")));
    ASSERT_TRUE(driver.tap(switchBeside(*table, "Brukskonto")));
    // Places are counted among the shown accounts, so with Brukskonto hidden Sparekonto moves up
    // to 0.
    EXPECT_EQ(service->getNumAccounts(), 1);
    EXPECT_EQ(service->getAccount(0)->name(), "Sparekonto");

    // Sorting: Valutakonto and Sparekonto swap places, one drag each.
    ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*settings->editButtonItem())));
    driver.finishAnimations();
    // From Brukskonto, Sparekonto, Felleskonto, Valutakonto the first drag puts Valutakonto in
    // second place and pushes the next two down. The second drag takes Sparekonto past Felleskonto
    // to the end.
    dragRow(*table, "Valutakonto", "Sparekonto");
    dragRow(*table, "Sparekonto", "Felleskonto (shared)");
    journey::screenshot(driver, "e2e-quick-balance-settings-sorting.png");
    // The same button that began the sorting ends it, so that the switches can be used again.
    ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*settings->editButtonItem())));
    driver.finishAnimations();
    std::vector<std::string> order;
    // Read by absolute place, so that the hidden accounts are in the comparison too.
    for (int a = 0; a < service->getAbsoluteNumAccounts(); ++a) order.push_back(service->getAccountAbsolute(a)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Brukskonto", "Valutakonto", "Felleskonto", "Sparekonto"}));
    // The switches must follow their accounts to the new rows and not stay at the old positions.
    EXPECT_TRUE(switchBeside(*table, "Sparekonto")->isOn());
    EXPECT_FALSE(switchBeside(*table, "Brukskonto")->isOn());
    // Valutakonto on as well: the two shown accounts stand in the new order.
    ASSERT_TRUE(driver.tap(switchBeside(*table, "Valutakonto")));
    EXPECT_EQ(service->getNumAccounts(), 2);
    journey::screenshot(driver, "e2e-quick-balance-settings-changed.png");

    // The choice is kept for the next start.
    auto stored = core::UserDefaults::standard()->arrayForKey(BizBalanceInApp::kAccountIndicesKey);
    ASSERT_TRUE(stored);
    // Four entries although two accounts are shown: the stored list covers the hidden ones as
    // well.
    EXPECT_EQ(stored->size(), 4u);

    // The close button takes the person back to the menu.
    auto close = AIBaseViewController::buttonOfItem(*navigation->navigationBar()->topItem()->leftBarButtonItem());
    ASSERT_TRUE(driver.tap(close));
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The menu's cards follow: one card per shown account, in the settings' order.
    ASSERT_TRUE(cardsSettled());
    driver.runUntilIdle();
    EXPECT_EQ(accountCardNames(), (std::vector<std::string>{"Valutakonto", "Sparekonto"}));
    journey::screenshot(driver, "e2e-quick-balance-settings-closed-menu.png");
    const auto& cards = area->theCards();
    // Other cards may come before the accounts, so the page number is looked up rather than taken
    // as 0. This card belongs to Valutakonto, the first shown account.
    auto first = std::find(cards.begin(), cards.end(), "Account0");
    ASSERT_NE(first, cards.end());
    area->campaignWallView()->scrollToPageIndexAnimated(static_cast<int>(first - cards.begin()), false);
    // Waits until the card has left its loading state, whatever the result, so that the picture
    // does not show a card still loading.
    ASSERT_TRUE(testsupport::runPassingSleeps([&] {
        auto account = service->getAccount(0);
        return account && account->cardFrontStatus() != BizBalanceInAppAccount::Loading;
    }, 20));
    driver.runUntilIdle();
    journey::screenshot(driver, "e2e-quick-balance-settings-first-card.png");
}

}  // namespace
