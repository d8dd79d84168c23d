/*
 * Follows a roadside assistance order through its whole life: found position, two wizard steps,
 * received, dispatched, cancelled and ended. The fixture replaces the outside world with a fixed
 * location, an automatic permission answer, a switchable network and a demo partner that shares
 * the driver's clock. openTheApplet() brings a test to the map screen, and the test then taps
 * controls by identifier and waits for each reply before checking. The screen, the stored record
 * and the partner's own order list are compared, so that the three are seen to agree. A second
 * test takes the same screens in Norwegian.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "assistance/AIAssistanceAccidentsTableView.h"
#include "assistance/AIAssistanceConfirmCell.h"
#include "assistance/AIAssistanceMapView.h"
#include "assistance/AIAssistanceViewController.h"
#include "assistance/AIAssistanceWizzardConfirmViewController.h"
#include "assistance/AIAssistanceWizzardViewController.h"
#include "assistance/AssistanceClasses.h"
#include "assistance/BizAssistance.h"
#include "currency-and-locations/AIMapCurlViewController.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "geo/LocationAuthorization.h"
#include "geo/UserLocation.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "persons/BizPerson.h"
#include "persons/PersonsLaunchHooks.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// Looked up on each call, so the result follows the language in use at that moment.
std::string text(const char* key) { return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key); }

// Registering a breakdown in Oslo with the demo's partner, following the order as the partner
// passes it on, and ending it once the call centre has cancelled it.
class AssistanceJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This position is what the map and the confirmation later show. Environment variables
        // belong to the process, so TearDown has to remove both again.
        setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522", 1);
        setenv("SOLVRA_SETTING_AssistanceServicePassword", "demo-partner", 1);
        geo::LocationAuthorization::reset();
        // Answers the location question with yes at once, so that no permission dialog holds up
        // the journey.
        geo::LocationAuthorization::setPrompt([](auto answer) { answer(true); });
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        // Alerts left over from another test go away without calling their delegates, which may no
        // longer expect an answer.
        ui::AlertView::dismissAllWithoutNotifying();
        // The recording opener is where the test later finds the telephone link.
        ui::Application::shared().setURLOpener(opener);
        journey::useLanguage("en");
        // Starts the driver's clock at the real time; from here on it moves with the driver.
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        // Both the store and the record held in memory have to go. If either stayed, an order from
        // an earlier test could be taken for the current one.
        APCoreData::sharedInstance()->resetInstance();
        BizAssistance::forgetCurrentRecordInMemory();
        CurrencyLaunchHooks::install();
        PersonsLaunchHooks::install();
        AssistanceClasses::registerAll();
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        demo::DemoServer::Options options;
        // The partner reads the driver's clock on each call, so advancing the driver also ages the
        // orders. The lambda captures the clock itself and not the fixture.
        options.clock = [clock = driver.clock()] { return clock->now(); };
        demo = std::make_unique<testsupport::DemoPeers>(options);
    }
    void TearDown() override {
        // The updater is stopped first, so that it does not go on working while the store and the
        // application are taken down.
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::AlertView::dismissAllWithoutNotifying();
        net::Reachability::setShared(nullptr);
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCoreData::sharedInstance()->resetInstance();
        BizAssistance::forgetCurrentRecordInMemory();
        // The demo goes after the application and the store, so it is still there while they are
        // being reset.
        demo.reset();
        unsetenv("SOLVRA_FIXED_LOCATION");
        unsetenv("SOLVRA_SETTING_AssistanceServicePassword");
        // Removes the automatic yes, which would otherwise answer for later tests as well.
        geo::LocationAuthorization::setPrompt(nullptr);
    }
    // Launches with the customer's own profile, made earlier in the app, and opens the tile on
    // the springboard's second page once the demo has found the address of the position.
    std::shared_ptr<AIAssistanceViewController> openTheApplet() {
        // Each step that fails returns null, so a test needs only one assertion on the result.
        if (!headless.launch(delegate)) return nullptr;
        driver.runUntilIdle();
        auto owner = BizPerson::person();
        owner->setIsOwner(true);
        // The names are stored in lower case; the confirmation step later shows them with
        // capitals.
        owner->setFirstName(std::string("kari"));
        owner->setLastName(std::string("nordmann"));
        owner->setPhoneNumber(std::string("+4791234567"));
        // Saved before the applet opens, since the wizard fills in the customer from this profile.
        if (!APCoreData::sharedInstance()->saveDataContext()) return nullptr;
        root = delegate->menuViewController()->navigationController();
        if (!root || !journey::showSecondSpringBoardPage(driver, *delegate->menuViewController())) return nullptr;
        settle();
        if (!driver.tap(driver.findByIdentifier("MainMenuAssistanceKey"))) return nullptr;
        settle();
        // The applet is presented with a navigation controller of its own. It is kept in the
        // fixture because the wizard is later presented on top of it.
        navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
        auto screen = navigation ? std::dynamic_pointer_cast<AIAssistanceViewController>(navigation->topViewController()) : nullptr;
        if (!screen) return nullptr;
        auto map = screen->assistanceMapView();
        // The address is looked up in the background, so its arrival in the subtitle is the sign
        // that the position is known.
        if (!waitUntil([&] { return map->userLocation()->subtitle().find("Oslo") != std::string::npos; })) return nullptr;
        map->selectAnnotation(map->userLocation(), false);
        settle();
        return screen;
    }
    void settle() { journey::settle(driver); }
    bool waitUntil(const std::function<bool()>& done) { return journey::settleUntil(driver, done); }
    void screenshot(const std::string& name) { journey::screenshot(driver, name); }
    // Taps the button with the given localized title. It gives false unless exactly one alert is
    // showing, so an unexpected second alert fails the step instead of being tapped by chance.
    bool tapAlertButton(const char* key) {
        auto alerts = ui::AlertView::visibleAlerts();
        if (alerts.size() != 1) return false;
        for (int index = 0; index < alerts.front()->numberOfButtons(); ++index) {
            if (alerts.front()->buttonTitleAtIndex(index) != text(key)) continue;
            if (!driver.tap(alerts.front()->buttonAtIndex(index))) return false;
            settle();
            return true;
        }
        return false;
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(AssistanceJourneyTest, RegisterABreakdownInOsloFollowItAndEndItOnceCancelled) {
    // The tile opens the map of where the customer is, with the address the demo finds.
    auto screen = openTheApplet();
    ASSERT_NE(screen, nullptr);
    auto map = screen->assistanceMapView();
    EXPECT_EQ(map->userLocation()->subtitle(), "Biskop Gunnerus' gate 14, 0185 Oslo (59.9139, 10.7522)");
    EXPECT_EQ(screen->informationTopicLabel()->text(), text("AIAssistanceDefaultFeedbackTextKey"));
    screenshot("e2e-assistance.png");

    // The map type under the curl.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.curl")));
    settle();
    ASSERT_NE(screen->curlContainerController()->presentedViewController(), nullptr);
    screenshot("e2e-assistance-map-type.png");
    // The same button closes the curl again, which the missing presented controller below
    // confirms.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.curl")));
    settle();
    EXPECT_EQ(screen->curlContainerController()->presentedViewController(), nullptr);

    // Step 1: the car and what happened.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.needHelp")));
    settle();
    auto wizard = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_NE(wizard, nullptr);
    auto step1 = std::dynamic_pointer_cast<AIAssistanceWizzardViewController>(wizard->topViewController());
    ASSERT_NE(step1, nullptr);
    ASSERT_TRUE(driver.tap(step1->registrationTextField()));
    // Typed one character at a time, as on a keyboard. The space is entered on purpose: the field
    // is expected to hold "EK12345" afterwards.
    for (char c : std::string("EK 12345")) driver.type(std::string(1, c));
    // Ends the editing before the table is tapped, so that the tap goes to the row and not to
    // leaving the field.
    step1->registrationTextField()->resignFirstResponder();
    // The type in this row comes back as PUN in the confirmation and in the order that the partner
    // receives.
    ASSERT_TRUE(driver.tap(step1->accidentTypeTable()->cellForRowAtIndexPath({0, 5})));
    settle();
    EXPECT_EQ(step1->registrationTextField()->text(), "EK12345");
    screenshot("e2e-assistance-wizard.png");

    // Step 2: the position is found; the order goes out.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistanceWizard.next")));
    settle();
    auto step2 = std::dynamic_pointer_cast<AIAssistanceWizzardConfirmViewController>(wizard->topViewController());
    ASSERT_NE(step2, nullptr);
    // The button is enabled only once the position is there, so this wait also covers the cells
    // read below.
    ASSERT_TRUE(waitUntil([&] { return step2->confirmButton()->isEnabled(); }));
    // The coordinates are shown with three decimals: 59.9139 becomes 59.914 and 10.7522 becomes
    // 10.752.
    EXPECT_EQ(step2->cellTextForKey("10"), "59.914, 10.752");
    EXPECT_EQ(step2->cellTextForKey("01"), "Kari Nordmann");
    EXPECT_EQ(step2->cellTextForKey("11"), text("AIAssistanceAccidentTypePUNKey"));
    screenshot("e2e-assistance-confirm.png");
    // This tap only raises the question. The order goes out when the alert's own button is tapped.
    ASSERT_TRUE(driver.tap(step2->confirmButton()));
    settle();
    screenshot("e2e-assistance-confirm-alert.png");
    ASSERT_TRUE(tapAlertButton("AIAssistanceConfrimKey"));
    // The stored record is the sign that the partner accepted the order; by then the wizard has
    // closed itself.
    ASSERT_TRUE(waitUntil([&] { return BizAssistance::loadAssistanceRecord() != nullptr; }));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // Lets go of the wizard's controllers, so that the test does not keep closed screens alive.
    step2.reset();
    step1.reset();
    wizard.reset();

    // The order is followed at once: received.
    ASSERT_TRUE(waitUntil([&] { return screen->buttonActivityIndicator() == nullptr; }));
    auto stored = BizAssistance::loadAssistanceRecord();
    ASSERT_NE(stored, nullptr);
    // Kept for the partner's side, which is told below to cancel the order with this number.
    const auto number = stored->assistanceID();
    EXPECT_EQ(stored->assistanceRecordStatus(), APAssistanceRecord::StatusReceived);
    EXPECT_EQ(stored->carRegistrationNumber(), "EK12345");
    // Exactly one order must have arrived, which would show a confirmation sent twice.
    ASSERT_EQ(demo->server().assistancePartner().orders().size(), 1u);
    EXPECT_EQ(demo->server().assistancePartner().orders().front().fields.at("Skadeaarsak"), "PUN");
    EXPECT_EQ(screen->cancelButton()->titleForState(ui::ControlStateNormal), text("AIAssistanceCallCancelTitleKey"));
    // Nothing is left unsaved, so the order would survive a restart.
    EXPECT_EQ(APCoreData::sharedInstance()->managedObjectContext()->hasChanges(), false);
    screenshot("e2e-assistance-order.png");

    // Ten minutes on, the partner has passed it on to a rescue unit.
    driver.advance(600);
    ASSERT_TRUE(waitUntil([&] { return screen->buttonActivityIndicator() == nullptr; }));
    EXPECT_EQ(screen->currentAssistanceRecord()->assistanceRecordStatus(), APAssistanceRecord::StatusDispatched);
    screenshot("e2e-assistance-dispatched.png");

    // The customer calls to cancel; the call centre does it.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.cancel")));
    settle();
    screenshot("e2e-assistance-cancel-alert.png");
    ASSERT_TRUE(tapAlertButton("CallToCancelCallKey"));
    // While the order is live, cancelling only opens a telephone link; the order itself is not
    // changed by the app.
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"tel://+4722000000"}));
    // Plays the part of the call centre. The app does not learn of it until the update button is
    // tapped.
    demo->server().assistancePartner().cancel(number);
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.update")));
    ASSERT_TRUE(waitUntil([&] { return screen->buttonActivityIndicator() == nullptr; }));
    EXPECT_EQ(screen->currentAssistanceRecord()->assistanceRecordStatus(), APAssistanceRecord::StatusCancelled);
    // The same button now ends the session instead of calling, which is why its title has changed.
    EXPECT_EQ(screen->cancelButton()->titleForState(ui::ControlStateNormal), text("AIAssistanceAbortSessionKey"));
    screenshot("e2e-assistance-cancelled.png");

    // Ending the cancelled order brings back the new layout.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.cancel")));
    settle();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(BizAssistance::loadAssistanceRecord(), nullptr);
    // A superview means that the button asking for help is back on the screen, ready for a new
    // order.
    EXPECT_NE(screen->assistanceButton()->superview(), nullptr);
    screenshot("e2e-assistance-ended.png");
}

TEST_F(AssistanceJourneyTest, TheScreensInNorwegian) {
    // SetUp chose English, so the language has to change before the launch, while no screen has
    // been built yet.
    journey::useLanguage("nb");
    auto screen = openTheApplet();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->assistanceButton()->titleForState(ui::ControlStateNormal), "Jeg trenger veihjelp");
    screenshot("e2e-assistance-nb.png");
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.needHelp")));
    settle();
    screenshot("e2e-assistance-wizard-nb.png");
    // No registration or accident type has been entered here, and the wizard still goes on to its
    // second step.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistanceWizard.next")));
    settle();
    auto wizard = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_NE(wizard, nullptr);
    auto step2 = std::dynamic_pointer_cast<AIAssistanceWizzardConfirmViewController>(wizard->topViewController());
    ASSERT_NE(step2, nullptr);
    // Waits for the position, so that the picture shows the finished screen and not a search in
    // progress.
    ASSERT_TRUE(waitUntil([&] { return step2->confirmButton()->isEnabled(); }));
    screenshot("e2e-assistance-confirm-nb.png");
}

}  // namespace
