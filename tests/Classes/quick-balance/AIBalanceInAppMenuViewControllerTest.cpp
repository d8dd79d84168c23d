/*
 * Drives the quick balance settings screen through real touches and checks what the service holds,
 * what user defaults store and which tracking records are made. The fixture feeds the service a
 * list of three accounts, and the screen is then opened either pushed on a navigation controller
 * or as an applet presented modally. Both forms share the account list and the deactivation, but
 * differ in how they close and in what they record. Accounts are written as signed numbers counted
 * from 1: the size names the account, the sign tells whether it is shown, and the place in the
 * list is the display order.
 */
#include "quick-balance/AIBalanceInAppMenuViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/JSON.h"
#include "core/UserDefaults.h"
#include "host/Driver.h"
#include "quick-balance/AIBalanceInAppMenuAppletViewController.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIMenuViewController.h"
#include "shell/ShellBaseClasses.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/TableViewCell.h"
#include "ui/Window.h"

namespace {

// Brukskonto shown; the shared Sparekonto and Euro hidden, as a first account list leaves them.
const char* kAccounts = R"({"accountList":[{"name":"Brukskonto","currency":"NOK","id":"A"},)"
                        R"({"name":"Sparekonto","currency":"NOK","id":"B","accountOwner":0},)"
                        R"({"name":"Euro","currency":"EUR","id":"C","accountOwner":1}]})";

// Lies at the bottom of the navigation stack and also presents the applet form, so the tests can
// see from it whether either form has closed.
class Root : public ui::ViewController {
public:
    std::string className() const override { return "TestRoot"; }
};

// Reads user defaults directly and not through the service, so a test can tell a stored change
// from one held in memory. A missing key gives an empty list, and a value that is no integer
// becomes 0, which is no account number since they start at 1.
std::vector<int> storedIndices() {
    std::vector<int> out;
    for (const auto& v : core::UserDefaults::standard()->arrayForKey(BizBalanceInApp::kAccountIndicesKey).value_or(
             core::Value::Array{}))
        out.push_back(static_cast<int>(v.asInt64().value_or(0)));
    return out;
}

class AIBalanceInAppMenuViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::AlertView::dismissAllWithoutNotifying();
        ShellBaseClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        // The old instance must go before `sharedInstance` is asked for below, or the test would
        // go on with the accounts of the one before.
        BizBalanceInApp::resetSharedInstance();
        QuickBalanceLaunchHooks::install();
        service = BizBalanceInApp::sharedInstance();
        // After this first list the indices are {1, -2, -3}: only Brukskonto is shown. The tests
        // count on this starting point.
        service->fetchedAccounts(core::JSON::read(kAccounts).value());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }
    void TearDown() override {
        // The hooks are static state of the menu class and would outlive the test.
        AIMenuViewController::setQuickBalanceHooks({});
        ui::AlertView::dismissAllWithoutNotifying();
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
    }
    // The pushed form, as the information screen opens it.
    std::shared_ptr<AIBalanceInAppMenuViewController> push() {
        auto screen = std::make_shared<AIBalanceInAppMenuViewController>();
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
        return screen;
    }
    // The applet form in its own navigation controller, as the menu starts it.
    std::shared_ptr<AIBalanceInAppMenuAppletViewController> presentApplet() {
        // Made by name through the registry, so it depends on the launch hooks installed in
        // `SetUp`. The failure is reported with EXPECT and a null return because ASSERT cannot be
        // used in a function that returns a value; callers check for null.
        auto screen = std::dynamic_pointer_cast<AIBalanceInAppMenuAppletViewController>(
            ui::ClassRegistry::shared().create("AIBalanceInAppMenuAppletViewController"));
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        root->presentModalViewController(std::make_shared<AIBaseNavigationController>(screen), false);
        driver.finishAnimations();
        return screen;
    }
    std::shared_ptr<ui::TableViewCell> row(AIBalanceInAppMenuViewController& screen, std::size_t index) {
        return screen.settingsTableView()->cellForRowAtIndexPath({0, index});
    }
    // Gives null when the row has no cell or its accessory is no switch. Fetch it anew after a
    // move, since the row may then belong to another account.
    std::shared_ptr<ui::Switch> switchOf(AIBalanceInAppMenuViewController& screen, std::size_t index) {
        auto cell = row(screen, index);
        return cell ? std::dynamic_pointer_cast<ui::Switch>(cell->accessoryView()) : nullptr;
    }
    // Button 0 cancels and button 1 confirms. A failed ASSERT here leaves only this helper, and
    // the test itself goes on.
    void answerDeactivation(int index) {
        auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "Switch off quick balance?");
        alerts[0]->tapButtonAtIndex(index);
        driver.finishAnimations();
    }
    // Drags a row by its grip, as a person sorts the list, and lets go over another row.
    void dragRow(AIBalanceInAppMenuViewController& screen, std::size_t from, std::size_t to) {
        auto grip = row(screen, from)->reorderControl();
        ASSERT_TRUE(grip && grip->window());
        auto table = screen.settingsTableView();
        gfx::Point start = grip->convertPointToWindow({grip->bounds().midX(), grip->bounds().midY()});
        gfx::Rect target = table->rectForRowAtIndexPath({0, to});
        gfx::Point end = table->convertPointToWindow({start.x, target.midY() + 4});
        window->sendTouch(ui::TouchPhase::Began, start);
        for (int i = 1; i <= 4; ++i)
            window->sendTouch(ui::TouchPhase::Moved, {start.x, start.y + (end.y - start.y) * i / 4});
        window->sendTouch(ui::TouchPhase::Ended, end);
        driver.runUntilIdle();
    }
    // One button both starts and ends the sorting, so a second call leaves edit mode.
    void tapEdit(AIBalanceInAppMenuViewController& screen) {
        ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*screen.editButtonItem())));
        driver.finishAnimations();
    }

    host::Driver driver;
    TrackingRecorder tracking;
    std::shared_ptr<BizBalanceInApp> service;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    // Must stand before `navigation`, which takes it in its initializer: members are built in the
    // order they are declared.
    std::shared_ptr<Root> root = std::make_shared<Root>();
    std::shared_ptr<AIBaseNavigationController> navigation = std::make_shared<AIBaseNavigationController>(root);
};

TEST_F(AIBalanceInAppMenuViewControllerTest, ListsEveryAccountInDisplayOrderWithItsSwitchAndTheSharedSuffix) {
    auto screen = push();
    // Only an `accountOwner` of 0 adds the suffix. Brukskonto has no such field and Euro has 1,
    // and both keep their plain names.
    EXPECT_EQ(screen->accountStrings(), (std::vector<std::string>{"Brukskonto", "Sparekonto (shared)", "Euro"}));
    ASSERT_EQ(screen->settingsTableView()->numberOfSections(), 1u);
    EXPECT_EQ(screen->settingsTableView()->numberOfRowsInSection(0), 3u);
    EXPECT_EQ(row(*screen, 1)->textLabel()->text(), "Sparekonto (shared)");
    EXPECT_TRUE(switchOf(*screen, 0)->isOn());
    EXPECT_FALSE(switchOf(*screen, 1)->isOn());
    EXPECT_TRUE(screen->errorText()->isHidden());
    EXPECT_EQ(screen->accountsHeader()->text(), "Accounts on the menu");
    ASSERT_NE(screen->editButtonItem(), nullptr);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), screen->editButtonItem());
    EXPECT_EQ(tracking.records(), std::vector<std::string>{"page /iPhoneApp/BalanceApp/Settings/Balance/"});
    // The deactivation sits at the bottom of the screen, below the short list.
    window->layoutIfNeeded();
    auto button = screen->deactivationButton();
    // Both edges are converted to window coordinates, as the button and the view measure from
    // different origins. The button ends 12 points above the bottom of the view, give or take 1.
    EXPECT_NEAR(button->convertPointToWindow({0, button->bounds().maxY()}).y,
                screen->view()->convertPointToWindow({0, screen->view()->bounds().maxY()}).y - 12, 1);
}

TEST_F(AIBalanceInAppMenuViewControllerTest, WithQuickBalanceFailedOnlyTheErrorAndTheDeactivationShow) {
    // Set before the screen is opened, so that it is built in the failed state.
    service->setInitializingBalanceInAppFailed(true);
    auto screen = push();
    EXPECT_EQ(screen->settingsTableView()->numberOfSections(), 0u);
    EXPECT_TRUE(screen->accountStrings().empty());
    // With no accounts listed there is nothing to sort, so the bar has no Edit button either.
    EXPECT_EQ(screen->editButtonItem(), nullptr);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_FALSE(screen->errorText()->isHidden());
    EXPECT_EQ(screen->errorText()->text(), "Your accounts could not be fetched just now. Please try again later.");
    EXPECT_TRUE(screen->accountsHeader()->isHidden());
    EXPECT_TRUE(screen->accountsFooter()->isHidden());

    // Switching off must still work when the accounts could not be fetched. It empties the service
    // and takes the pushed form back to the root.
    ASSERT_TRUE(driver.tap(screen->deactivationButton()));
    answerDeactivation(1);
    EXPECT_FALSE(service->isActivated());
    EXPECT_EQ(service->getAbsoluteNumAccounts(), 0);
    EXPECT_EQ(navigation->topViewController(), root);
    // The tap and the confirmation are recorded separately, in that order.
    EXPECT_EQ(tracking.records(),
              (std::vector<std::string>{"page /iPhoneApp/BalanceApp/Settings/Balance/",
                                        "event BalanceApp/Balance/Deactivate/-1",
                                        "event BalanceApp/Balance/DeactivationConfirm/-1"}));
}

TEST_F(AIBalanceInAppMenuViewControllerTest, ASwitchSetsItsAccountsVisibilityAndEachChangeIsStoredAtOnce) {
    auto screen = push();
    ASSERT_TRUE(driver.tap(switchOf(*screen, 1)));
    // The switch of row 1 turns -2 into 2 and leaves the other entries alone. User defaults agree
    // right after the tap, with no save step in between.
    EXPECT_EQ(service->accountIndices(), (std::vector<int>{1, 2, -3}));
    EXPECT_EQ(storedIndices(), (std::vector<int>{1, 2, -3}));
    ASSERT_TRUE(driver.tap(switchOf(*screen, 1)));
    EXPECT_EQ(storedIndices(), (std::vector<int>{1, -2, -3}));
    ASSERT_TRUE(driver.tap(switchOf(*screen, 1)));
    EXPECT_EQ(storedIndices(), (std::vector<int>{1, 2, -3}));
    EXPECT_TRUE(switchOf(*screen, 1)->isOn());
}

TEST_F(AIBalanceInAppMenuViewControllerTest, ADragOverASwitchChangesItsAccountOnceAtMost) {
    auto screen = push();
    auto toggle = switchOf(*screen, 2);
    gfx::Point center = toggle->convertPointToWindow({toggle->bounds().midX(), toggle->bounds().midY()});
    window->sendTouch(ui::TouchPhase::Began, center);
    // Odd steps go 6 points to the right and even ones 6 to the left. If each of the six moves
    // flipped the switch, it would end up off again, so a switch left on shows that the whole
    // touch counted once.
    for (int i = 1; i <= 6; ++i) window->sendTouch(ui::TouchPhase::Moved, {center.x + (i % 2 ? 6 : -6), center.y});
    window->sendTouch(ui::TouchPhase::Ended, center);
    driver.runUntilIdle();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(storedIndices(), (std::vector<int>{1, -2, 3}));
}

TEST_F(AIBalanceInAppMenuViewControllerTest, AfterAMoveASwitchActsOnTheAccountOfItsRow) {
    auto screen = push();
    tapEdit(*screen);
    EXPECT_TRUE(screen->settingsTableView()->isEditing());
    EXPECT_EQ(screen->accountsHeader()->text(), "Move and sort");
    EXPECT_EQ(AIBaseViewController::buttonOfItem(*screen->editButtonItem())->titleForState(ui::ControlStateNormal), "Done");

    // Brukskonto from the top to the bottom: the service is told 0 → 2.
    dragRow(*screen, 0, 2);
    // From {1, -2, -3}, the first entry goes last and the others move up. The signs travel with
    // their accounts, so sorting changes no visibility.
    EXPECT_EQ(service->accountIndices(), (std::vector<int>{-2, -3, 1}));
    EXPECT_EQ(row(*screen, 2)->textLabel()->text(), "Brukskonto");
    EXPECT_EQ(screen->accountStrings(), (std::vector<std::string>{"Sparekonto (shared)", "Euro", "Brukskonto"}));

    tapEdit(*screen);
    EXPECT_FALSE(screen->settingsTableView()->isEditing());
    EXPECT_EQ(screen->accountsHeader()->text(), "Accounts on the menu");
    EXPECT_EQ(tracking.records().back(), "page /iPhoneApp/BalanceApp/Settings/Balance/Sort/");

    // The switch beside Brukskonto hides Brukskonto; the one beside Sparekonto shows Sparekonto.
    ASSERT_TRUE(driver.tap(switchOf(*screen, 2)));
    // Row 2 now holds account 1, so 1 becomes -1. A switch still tied to its old row 0 would have
    // turned -2 into 2.
    EXPECT_EQ(service->accountIndices(), (std::vector<int>{-2, -3, -1}));
    ASSERT_TRUE(driver.tap(switchOf(*screen, 0)));
    // Row 0 now holds account 2, which becomes visible while its place stays first.
    EXPECT_EQ(service->accountIndices(), (std::vector<int>{2, -3, -1}));
    EXPECT_EQ(storedIndices(), (std::vector<int>{2, -3, -1}));
}

TEST_F(AIBalanceInAppMenuViewControllerTest, CancellingTheDeactivationIsRecordedInThePushedFormOnly) {
    auto pushed = push();
    ASSERT_TRUE(driver.tap(pushed->deactivationButton()));
    answerDeactivation(0);
    EXPECT_TRUE(service->isActivated());
    EXPECT_EQ(navigation->topViewController(), pushed);
    EXPECT_EQ(tracking.records().back(), "event BalanceApp/Balance/DeactivationCancel/-1");
    // Takes the pushed form away, so the applet is the only settings screen when the second half
    // starts.
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();

    auto applet = presentApplet();
    ASSERT_NE(applet, nullptr);
    // Counted after the applet has opened, so that only the records of the tap and the answer are
    // compared.
    auto before = tracking.records().size();
    ASSERT_TRUE(driver.tap(applet->deactivationButton()));
    answerDeactivation(0);
    EXPECT_TRUE(service->isActivated());
    EXPECT_NE(root->presentedViewController(), nullptr);
    auto records = tracking.records();
    // One record for two actions: the tap is recorded, the cancelling is not. The applet also
    // stays open, as the pushed form does.
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_EQ(records.back(), "event BalanceApp/Balance/Deactivate/-1");
}

TEST_F(AIBalanceInAppMenuViewControllerTest, TheAppletFormHasACloseButtonAndClosesWhenQuickBalanceIsSwitchedOff) {
    auto applet = presentApplet();
    ASSERT_NE(applet, nullptr);
    auto left = applet->navigationController()->navigationBar()->topItem()->leftBarButtonItem();
    ASSERT_NE(left, nullptr);
    // The left button is there to close the applet and must not be the Edit button put on the
    // other side.
    EXPECT_NE(left, applet->editButtonItem());
    ASSERT_TRUE(driver.tap(applet->deactivationButton()));
    answerDeactivation(1);
    EXPECT_FALSE(service->isActivated());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The confirmation leaves no record in this form, so the last one is still that of the tap.
    // The pushed form adds a DeactivationConfirm event here.
    EXPECT_EQ(tracking.records().back(), "event BalanceApp/Balance/Deactivate/-1");
}

TEST_F(AIBalanceInAppMenuViewControllerTest, TheLaunchHooksMakeBothFormsKnownByName) {
    for (const char* name : {"AIBalanceInAppMenuViewController", "AIBalanceInAppMenuAppletViewController"}) {
        // The applet form derives from the pushed one, so this cast succeeds for both. It is the
        // interface name below that shows which class the registry made.
        auto made = std::dynamic_pointer_cast<AIBalanceInAppMenuViewController>(ui::ClassRegistry::shared().create(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->interfaceName(), name);
    }
}

}  // namespace
