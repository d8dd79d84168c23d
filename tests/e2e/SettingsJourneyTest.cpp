/*
 * Takes the application headlessly through one long customer journey that starts on the menu,
 * walks the settings applet and ends on the menu again. The fixture replaces the surroundings
 * first (clock, store, network state, URL opener, demo peers), and the test then launches the
 * delegate and works through taps and swipes on the driver. After a tap the journey settles before
 * it reads the next screen from the navigation stack. The steps build on one another: the declined
 * offer, the open applet and the recorded URLs carry over from one to the next, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SolvraApplets.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "persons/BizPerson.h"
#include "quick-balance/BizBalanceInApp.h"
#include "settings/AIInformationViewController.h"
#include "settings/MoreAppsViewcontroller.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIBaseViewController.h"
#include "shell/AILanguageSelectViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizLanguage.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"

namespace {

// Looked up at call time, so rows are searched by the text of the language then in use and not by
// a literal.
std::string text(const char* key) { return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key); }

// A customer opens the settings tile, looks at the information screen and the bank's other
// apps, and follows one of them to its store page.
class SettingsJourneyTest : public ::testing::Test {
protected:
    // Nothing is launched here: the test still has to write its language default, which must be in
    // place before the launch.
    void SetUp() override {
        journey::resetApplication();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().setURLOpener(opener);
        // The driver's clock starts at the present time in whole seconds and not at an arbitrary
        // zero.
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        SolvraApplets::installAll();
        // This replaces a process-wide object, which is why TearDown sets it back to null for the
        // tests that follow.
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        demo = std::make_unique<testsupport::DemoPeers>();
    }
    // Runs after a failed assertion too, so it must cope with a journey that stopped halfway. The
    // rates and alerts stop first and the demo peers go last, so nothing still running loses its
    // peer early.
    void TearDown() override {
        journey::stopRatesAndAlerts();
        net::Reachability::setShared(nullptr);
        journey::forgetApplicationAndStore();
        demo.reset();
    }
    void settle() { journey::settle(driver); }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::unique_ptr<testsupport::DemoPeers> demo;
    // Shared with the application, while the test keeps its own handle to set the openable schemes
    // and to read which URLs were opened.
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(SettingsJourneyTest, TheSettingsTileTheInformationScreenAndTheBanksOtherApps) {
    core::UserDefaults::standard()->setArray({core::Value("nb")}, BizLanguage::kAppleLanguagesKey);
    ASSERT_TRUE(headless.launch(delegate));
    settle();
    // A fresh start offers quick balance; the customer declines it for good.
    ASSERT_NE(driver.findByIdentifier("biaPopup.checkbox"), nullptr);
    // The checkbox has to be ticked while the offer is still up; closing it afterwards is what
    // leaves the opt-out asserted below.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("biaPopup.checkbox")));
    ASSERT_TRUE(journey::closeActivationOffer(driver));
    settle();
    ASSERT_TRUE(BizBalanceInApp::sharedInstance()->hasOptedOut());
    auto menu = delegate->menuViewController();
    // The root stays the same for the whole journey. Its presented controller tells whether an
    // applet is open: set while one is, null once it has closed.
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("InformationTitleKey")));
    settle();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto information = std::dynamic_pointer_cast<AIInformationViewController>(navigation->topViewController());
    ASSERT_NE(information, nullptr);
    EXPECT_NE(driver.findByText("5.2 (BN1)"), nullptr);
    journey::screenshot(driver, "e2e-information.png");

    // The own profile, the language and the SMS services open from their rows and go back.
    auto goBack = [&] {
        // The button comes from whichever screen is on top at the call, so one lambda serves the
        // three screens. A failed ASSERT in here leaves only the lambda, hence the
        // ASSERT_NO_FATAL_FAILURE around its call.
        auto item = navigation->topViewController()->navigationItem()->leftBarButtonItem();
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*item)));
        settle();
        EXPECT_EQ(navigation->topViewController(), information);
    };
    // Each pair holds the localization key of a row and the class expected on top after the tap.
    // The class also names the picture, as in "e2e-information-AIPersonEditViewController.png".
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"InformationOptionProfileKey", "AIPersonEditViewController"},
        {"InformationOptionLanguage", "AILanguageSelectViewController"},
        {"AISMSServicesKey", "AISMSSubMenuViewController"},
    };
    for (const auto& [key, screenClass] : rows) {
        auto row = journey::rowShowing(*information->settingsTableView(), text(key));
        ASSERT_NE(row, nullptr) << key;
        ASSERT_TRUE(driver.tap(row));
        settle();
        EXPECT_EQ(navigation->topViewController()->className(), screenClass);
        journey::screenshot(driver, std::string("e2e-information-") + screenClass + ".png");
        // The cast succeeds only on the language screen; the other two rows skip this block and go
        // straight back.
        if (auto languages = std::dynamic_pointer_cast<AILanguageSelectViewController>(navigation->topViewController())) {
            // A tap on another language asks first; cancelled, nothing changes.
            auto english = journey::rowShowing(*languages->settingsTableView(), "English");
            ASSERT_NE(english, nullptr);
            ASSERT_TRUE(driver.tap(english));
            settle();
            ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
            journey::screenshot(driver, "e2e-information-language-question.png");
            auto question = ui::AlertView::visibleAlerts().front();
            // The cancel button is found through its own index, so the test does not depend on the
            // order of the buttons. The question must be gone before the back button is tapped.
            ASSERT_TRUE(driver.tap(question->buttonAtIndex(question->cancelButtonIndex())));
            settle();
            EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
        }
        ASSERT_NO_FATAL_FAILURE(goBack());
    }
    // Left without saving, the first own profile is not kept.
    EXPECT_EQ(BizPerson::owner(), nullptr);

    // The bank's other apps: one of them is on this desktop.
    opener->setCanOpenScheme("no.tuv.aksjer", true);
    opener->setCanOpenScheme("https", true);
    // The last row is below the fold: a swipe brings it up.
    ASSERT_TRUE(driver.swipe(information->settingsTableView(), ui::SwipeUp, 200));
    settle();
    journey::screenshot(driver, "e2e-information-scrolled.png");
    auto moreAppsRow = journey::rowShowing(*information->settingsTableView(), text("InformationOptionMoreAppsKey"));
    ASSERT_NE(moreAppsRow, nullptr);
    ASSERT_TRUE(driver.tap(moreAppsRow));
    settle();
    auto moreApps = std::dynamic_pointer_cast<MoreAppsViewcontroller>(navigation->topViewController());
    ASSERT_NE(moreApps, nullptr);
    ASSERT_TRUE(core::RunLoop::main().runUntil(
        [&] {
            // Without the size check an empty list would pass the loop and end the wait at once.
            // The wait ends when four apps are there and each has its icon.
            if (moreApps->model()->apps().size() < 4) return false;
            for (const auto& app : moreApps->model()->apps())
                if (!app->icon()) return false;
            return true;
        },
        20.0));
    settle();
    // One installed app and three others make up the four waited for. The count is asserted first
    // because the next lines index both sections.
    ASSERT_EQ(moreApps->sections().size(), 2u);
    EXPECT_EQ(moreApps->sections()[0].apps.size(), 1u);
    EXPECT_EQ(moreApps->sections()[1].apps.size(), 3u);
    EXPECT_NE(driver.findByText(text("MoreAppsSectionInstalled")), nullptr);
    journey::screenshot(driver, "e2e-more-apps.png");

    // An app that is not installed opens its store page in the browser.
    auto cardApp = journey::rowShowing(*moreApps->moreAppsTableView(), "Tuv Kortkontroll");
    ASSERT_NE(cardApp, nullptr);
    ASSERT_TRUE(driver.tap(cardApp));
    settle();
    // Reading back() of an empty list is undefined, so a tap that opened nothing has to stop the
    // test here.
    ASSERT_FALSE(opener->openedURLs().empty());
    EXPECT_EQ(opener->openedURLs().back(), "https://apps.tuv.no/kortkontroll");

    // Back to the information screen and home to the menu.
    auto back = moreApps->navigationItem()->leftBarButtonItem();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*back)));
    settle();
    EXPECT_EQ(navigation->topViewController(), information);
    // The same left position now holds the button that ends the whole applet, where on the
    // previous screen it went back one level.
    auto close = information->navigationItem()->leftBarButtonItem();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*close)));
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(menu->isAppletRunning());

    // Quick balance from the settings, without a sign-in: back on the menu, the offer comes
    // again although it was declined.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("InformationTitleKey")));
    settle();
    // The applet was closed and opened again, so the earlier navigation and information pointers
    // belong to the old presentation and are fetched anew.
    navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    information = std::dynamic_pointer_cast<AIInformationViewController>(navigation->topViewController());
    ASSERT_NE(information, nullptr);
    auto quickBalance = journey::rowShowing(*information->settingsTableView(), text("AIBalanceInAppKey"));
    ASSERT_NE(quickBalance, nullptr);
    ASSERT_TRUE(driver.tap(quickBalance));
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The opt-out was asserted as set at the start, so this shows that the tap on the row has
    // lifted it.
    EXPECT_FALSE(BizBalanceInApp::sharedInstance()->hasOptedOut());
    EXPECT_NE(driver.findByIdentifier("biaPopup.activate"), nullptr);
    journey::screenshot(driver, "e2e-information-quick-balance-offer.png");
    EXPECT_TRUE(journey::closeActivationOffer(driver));
}

}  // namespace
