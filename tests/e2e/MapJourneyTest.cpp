/*
 * Drives the map applet from its menu tile through the pins, a filter, a callout, a detail screen,
 * the settings page and the sorted list, checking the model and the views at each stop. The
 * fixture fixes the device's position and resets the process-wide singletons around the test,
 * while the driver, host and delegate are fresh members. The demo peers start in the test body,
 * before the launch, so that they can answer the app's first requests. Each later step starts from
 * the screen the previous one left, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "currency-and-locations/AIMapCurlViewController.h"
#include "currency-and-locations/AIMapDetailViewController.h"
#include "currency-and-locations/AIMapSettingsViewController.h"
#include "currency-and-locations/AIMapTableView.h"
#include "currency-and-locations/AIMapView.h"
#include "currency-and-locations/AIMapViewController.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/Branch.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "currency-and-locations/ServiceLocationAnnotation.h"
#include "geo/LocationAuthorization.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// The map tile on the demo peers' eight feeds, with the device in Oslo.
class MapJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 1 overwrites a value inherited from the environment, so the position and
        // distance checks below hold on every machine.
        setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522", 1);
        geo::LocationAuthorization::reset();
        geo::LocationAuthorization::setPrompt([](auto answer) { answer(true); });  // the customer allows it
        // These singletons outlive a single test, so state left by an earlier one in the same
        // process is cleared before anything launches.
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::Application::shared().setURLOpener(opener);
        APCoreData::sharedInstance()->resetInstance();
        CurrencyLaunchHooks::install();
    }
    void TearDown() override {
        // GoogleTest calls TearDown before it destroys the fixture's members, so the updater is
        // stopped while the demo peers still exist, and before the store is reset.
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCoreData::sharedInstance()->resetInstance();
        unsetenv("SOLVRA_FIXED_LOCATION");
        geo::LocationAuthorization::setPrompt(nullptr);
    }
    void settle() { journey::settle(driver); }
    // A failed picture is reported under its name but does not end the journey.
    void screenshot(const std::string& name) {
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }

    host::Driver driver;
    host::HeadlessHost headless;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    // Null until the test body fills it. Being declared last, it is destroyed first, before the
    // delegate, host and driver members.
    std::unique_ptr<testsupport::DemoPeers> demo;
};

TEST_F(MapJourneyTest, MapCalloutDetailSettingsAndList) {
    demo = std::make_unique<testsupport::DemoPeers>();
    ASSERT_TRUE(headless.launch(delegate));
    auto menu = delegate->menuViewController();
    ASSERT_NE(menu, nullptr);
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
    ASSERT_NE(root, nullptr);
    driver.runUntilIdle();

    ASSERT_TRUE(driver.tap(driver.findByIdentifier("MainMenuMapKey")));
    settle();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto screen = std::dynamic_pointer_cast<AIMapViewController>(navigation->topViewController());
    ASSERT_NE(screen, nullptr);
    // The main loop keeps turning while the refresh thread works; if the thread does not finish in
    // time, the test ends here instead of checking half-loaded places.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return screen->refreshThread()->isFinished(); }, 60));
    settle();

    // All eight feeds arrived; branches are on by default.
    const auto& places = screen->model()->annotations();
    EXPECT_GE(places.size(), 40u);
    // Held by value, so its size still describes the branches-only state when the filter changes
    // below.
    auto shown = screen->model()->filteredAnnotations();
    ASSERT_FALSE(shown.empty());
    // The extra annotation is the user's own location: 12 filtered places would mean 13 on the
    // map.
    EXPECT_EQ(screen->mapView()->annotations().size(), shown.size() + 1);
    EXPECT_EQ(screen->spinner(), nullptr);
    EXPECT_FALSE(screen->mapView()->isHidden());
    auto user = screen->mapView()->userLocation()->coordinate();
    // A millionth of a degree of latitude is about 11 centimetres, so this matches the fixed
    // position and not merely the same city.
    EXPECT_NEAR(user.latitude, 59.9139, 1e-6);
    screenshot("e2e-map.png");

    // Cash machines on as well.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("map.filter.1")));
    settle();
    EXPECT_GT(screen->model()->filteredAnnotations().size(), shown.size());

    // A branch's callout.
    std::shared_ptr<geo::Annotation> branch;
    // Takes the first branch that can be tapped. The cast drops annotations that are not service
    // locations, the class name drops the other kinds of place, and the view must exist and not be
    // hidden.
    for (const auto& annotation : screen->mapView()->annotations()) {
        auto place = std::dynamic_pointer_cast<ServiceLocationAnnotation>(annotation);
        if (place && place->location()->className() == "Branch" && screen->mapView()->viewForAnnotation(annotation) &&
            !screen->mapView()->viewForAnnotation(annotation)->isHidden()) {
            branch = annotation;
            break;
        }
    }
    ASSERT_NE(branch, nullptr);
    // Centring comes first, so that the pin lies well inside the map when the tap lands on it.
    screen->mapView()->setCenterCoordinate(branch->coordinate());
    ASSERT_TRUE(driver.tap(screen->mapView()->viewForAnnotation(branch)));
    settle();
    ASSERT_FALSE(screen->mapView()->calloutView()->isHidden());
    EXPECT_EQ(screen->mapView()->calloutView()->title(), branch->title());
    screenshot("e2e-map-callout.png");

    // Its button opens the detail.
    ASSERT_TRUE(driver.tap(screen->mapView()->viewForAnnotation(branch)->rightCalloutAccessoryView()));
    settle();
    auto detail = std::dynamic_pointer_cast<AIMapDetailViewController>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->officeAnnotationName()->text(), branch->title());
    screenshot("e2e-map-detail.png");
    // Back to the map without an animation, so that the next detail screen found on top is a new
    // one.
    navigation->popViewControllerAnimated(false);
    settle();

    // The settings page from the curl button, then the list.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("map.curl")));
    settle();
    // The settings page is presented by the map's container and not pushed, so the navigation
    // stack does not show it.
    auto settings = std::dynamic_pointer_cast<AIMapSettingsViewController>(screen->container()->presentedViewController());
    ASSERT_NE(settings, nullptr);
    screenshot("e2e-map-settings.png");
    auto segments = settings->segmentedControl();
    gfx::Rect list = segments->segmentRect(3);
    // Taps the middle of the segment, converted from the control's coordinates to the window's: a
    // segment starting at x 240 and 80 wide is tapped at 280.
    ASSERT_TRUE(driver.tapAt(segments->convertPointToWindow({list.origin.x + list.size.width / 2,
                                                             list.origin.y + list.size.height / 2})));
    settle();
    // Choosing the list also dismisses the settings page.
    EXPECT_EQ(screen->container()->presentedViewController(), nullptr);
    ASSERT_NE(screen->mapAnnotationTableView(), nullptr);
    const auto& rows = screen->mapAnnotationTableView()->listContent();
    // Guards the two index accesses that follow.
    ASSERT_GE(rows.size(), 2u);
    // Nearest first; equal distances are allowed, as two places may share an address.
    EXPECT_LE(rows[0]->distance(), rows[1]->distance());
    EXPECT_LT(rows[0]->distance(), 5.0);
    screenshot("e2e-map-list.png");

    // A row opens its detail.
    auto table = screen->mapAnnotationTableView()->mapListTableView();
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath({0, 0})));
    settle();
    detail = std::dynamic_pointer_cast<AIMapDetailViewController>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // Compares pointers, so the detail must show the very annotation of the tapped row and not an
    // equal copy.
    EXPECT_EQ(detail->officeAnnotation(), rows[0]);
    EXPECT_EQ(detail->subPath(), "/Liste");
    screenshot("e2e-map-list-detail.png");
}

}  // namespace
