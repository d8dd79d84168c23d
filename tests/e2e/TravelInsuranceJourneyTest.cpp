/*
 * Walks through the travel-insurance applet in the headless app, with demo peers standing in for
 * the network. SetUp prepares the shared application state before any launch; openTheApplet then
 * launches, swipes to the second page of tiles, taps the tile and stores the presented navigation
 * stack. The tap and back helpers work on that stack and settle after each tap, so the next check
 * sees a screen at rest. A test has to pick its language first, because screens are found by their
 * localized labels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "insurance-and-pension/CompareBasisBestViewController.h"
#include "insurance-and-pension/InsuranceClasses.h"
#include "insurance-and-pension/InsuranceOnDamageViewController.h"
#include "insurance-and-pension/TravelInsuranceMainViewController.h"
#include "insurance-and-pension/WholeYearInsuranceViewController.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "persons/PersonsLaunchHooks.h"
#include "shell/AIBaseViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"

namespace {

// Looks the key up in the language in force at the time of the call, so the same key finds the
// English label in one test and the Norwegian one in the other.
std::string text(const char* key) { return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key); }

// A traveller opens the travel-insurance tile, reads what to do after an accident abroad and
// calls the assistance line, then compares the two levels of the whole-year insurance.
class TravelInsuranceJourneyTest : public ::testing::Test {
protected:
    // The setting, the URL opener, the launch hooks and the reachability all have to be in place
    // before a test launches the app, because the launch itself happens later, in openTheApplet.
    void SetUp() override {
        // Spaces and the plus sign are part of the setting on purpose: the journey later expects
        // them gone from the address that is dialled.
        setenv("SOLVRA_SETTING_SOSInternationalPhoneNumber", "+45 70 10 50 50", 1);
        journey::resetApplication();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().setURLOpener(opener);
        // Starts the driver's clock at the real time; from there it moves on as the journeys
        // settle.
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        CurrencyLaunchHooks::install();
        PersonsLaunchHooks::install();
        InsuranceClasses::registerAll();
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        demo::DemoServer::Options options;
        // The server reads the driver's clock at each call instead of taking the time once, so the
        // second that each settle adds passes for the app and the server alike.
        options.clock = [clock = driver.clock()] { return clock->now(); };
        demo = std::make_unique<testsupport::DemoPeers>(options);
    }
    // The rate update is stopped before the store it belongs to is reset, and the peers go last of
    // the two, so nothing is cut off from its server while it still runs.
    void TearDown() override {
        journey::stopRatesAndAlerts();
        net::Reachability::setShared(nullptr);
        journey::forgetApplicationAndStore();
        demo.reset();
        unsetenv("SOLVRA_SETTING_SOSInternationalPhoneNumber");
    }
    // Launches and taps the tile on the springboard's second page.
    std::shared_ptr<TravelInsuranceMainViewController> openTheApplet() {
        // Each failing step ends in nullptr, which the tests turn into a failure with their first
        // assertion on the screen.
        if (!headless.launch(delegate)) return nullptr;
        settle();
        auto menu = delegate->menuViewController()->navigationController();
        // The menu is checked first because the swipe and the later cast both build on its stack.
        if (!menu || !journey::showSecondSpringBoardPage(driver, *delegate->menuViewController())) return nullptr;
        settle();
        if (!driver.tap(driver.findByIdentifier("MainMenuTravelInsuranceKey"))) return nullptr;
        settle();
        // The applet comes up as a navigation controller of its own, presented over the menu's. It
        // is kept in the fixture because goBack and the tests ask it for the screen on top; the
        // cast leaves null when something else, or nothing, was presented.
        navigation = std::dynamic_pointer_cast<ui::NavigationController>(menu->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<TravelInsuranceMainViewController>(navigation->topViewController())
                          : nullptr;
    }
    void settle() { journey::settle(driver); }
    // Settles whether or not the tap landed, and returns the tap's own result. A label missing in
    // the current language therefore shows up as false here.
    bool tapText(const char* key) {
        const bool tapped = driver.tap(driver.findByText(text(key)));
        settle();
        return tapped;
    }
    // Taps the back button of the screen on top.
    bool goBack() {
        // Needs the navigation stack that openTheApplet stored. A screen without a left bar item
        // gives false, and nothing is tapped.
        auto item = navigation->topViewController()->navigationItem()->leftBarButtonItem();
        if (!item) return false;
        // The driver taps views, and a bar item is not one, so the button behind the item is
        // looked up.
        const bool tapped = driver.tap(AIBaseViewController::buttonOfItem(*item));
        settle();
        return tapped;
    }
    void screenshot(const std::string& name) { journey::screenshot(driver, name); }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<ui::NavigationController> navigation;
};

// The language is set before the launch so that the screens are built in it and the labels looked
// up by tapText match what they show.
TEST_F(TravelInsuranceJourneyTest, ReadWhatToDoAfterAnAccidentCallForHelpAndCompareTheLevels) {
    journey::useLanguage("en");
    auto screen = openTheApplet();
    ASSERT_NE(screen, nullptr);
    // The two halves of the screen are told apart by their order: the one being shown is the last
    // subview. It is the before-travels half at first and the on-damage half once that button is
    // tapped.
    EXPECT_EQ(screen->contentView()->subviews().back(), screen->beforeTravelsContentView());
    screenshot("e2e-travel-insurance.png");

    // A topic before travels.
    ASSERT_TRUE(tapText("BringThisOnYourTravelsKey"));
    ASSERT_EQ(navigation->topViewController()->className(), "BringThisViewController");
    screenshot("e2e-travel-insurance-bring-this.png");
    ASSERT_TRUE(goBack());

    // After an accident: the page, and the call to the assistance company.
    ASSERT_TRUE(driver.tap(screen->onDamageButton()));
    settle();
    EXPECT_EQ(screen->contentView()->subviews().back(), screen->onDamageContentView());
    screenshot("e2e-travel-insurance-on-damage.png");
    ASSERT_TRUE(tapText("AccidentSicknessKey"));
    auto page = std::dynamic_pointer_cast<InsuranceOnDamageViewController>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    // The accident page offers the call to the assistance company, so the button for damage
    // insurance has to stay out of sight here.
    EXPECT_TRUE(page->callDamageInsuranceButton()->isHidden());
    screenshot("e2e-travel-insurance-accident.png");
    ASSERT_TRUE(driver.tap(page->callSOSInternationalButton()));
    settle();
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"tel://4570105050"}));
    ASSERT_TRUE(goBack());
    EXPECT_EQ(navigation->topViewController(), screen);

    // The whole-year insurance and its full comparison.
    ASSERT_TRUE(driver.tap(screen->beforeTravelsButton()));
    settle();
    ASSERT_TRUE(tapText("WholeYearTravelInsuranceKey"));
    ASSERT_NE(std::dynamic_pointer_cast<WholeYearInsuranceViewController>(navigation->topViewController()), nullptr);
    screenshot("e2e-travel-insurance-whole-year.png");
    ASSERT_TRUE(tapText("CompareBasisBestKey"));
    auto comparison = std::dynamic_pointer_cast<CompareBasisBestViewController>(navigation->topViewController());
    ASSERT_NE(comparison, nullptr);
    screenshot("e2e-travel-insurance-comparison.png");
    // Scrolls straight to a lower part of the comparison, so that the second picture shows rows
    // the first one cuts off.
    comparison->contentScrollView()->setContentOffset({0, 460});
    settle();
    screenshot("e2e-travel-insurance-comparison-excess.png");
}

// Walks the topics by the same keys as the English test, so a missing Norwegian label fails the
// tap. The layouts are kept as screenshots.
TEST_F(TravelInsuranceJourneyTest, TheBeforeTravelsTopicsInNorwegian) {
    journey::useLanguage("nb");
    auto screen = openTheApplet();
    ASSERT_NE(screen, nullptr);
    screenshot("e2e-travel-insurance-nb.png");
    ASSERT_TRUE(tapText("BringThisOnYourTravelsKey"));
    screenshot("e2e-travel-insurance-bring-this-nb.png");
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(tapText("TravelInsuranceMasterCardKey"));
    screenshot("e2e-travel-insurance-card-nb.png");
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(tapText("WholeYearTravelInsuranceKey"));
    // There is no step back before this tap, because the comparison is opened from the whole-year
    // page itself.
    ASSERT_TRUE(tapText("CompareBasisBestKey"));
    ASSERT_NE(std::dynamic_pointer_cast<CompareBasisBestViewController>(navigation->topViewController()), nullptr);
    screenshot("e2e-travel-insurance-comparison-nb.png");
}

}  // namespace
