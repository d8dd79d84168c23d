/*
 * Exercises the map screen as a user meets it: saved region and type, pins and their stacking,
 * filter buttons, the settings page, and what happens on leaving. The first tests need no screen
 * and work on the stored settings or a bare map. The rest share a fixture that starts the whole
 * screen in a window, waits for its refresh thread to end, and only then puts one place of each
 * kind into the model. Taps and animations are moved on by a driver, so after each action a test
 * has to let it run before looking at the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "currency-and-locations/AIMapAnnotationView.h"
#include "currency-and-locations/AIMapCurlViewController.h"
#include "currency-and-locations/AIMapPageCurlView.h"
#include "currency-and-locations/AIMapSettingsViewController.h"
#include "currency-and-locations/AIMapTableView.h"
#include "currency-and-locations/AIMapView.h"
#include "currency-and-locations/AIMapViewController.h"
#include "currency-and-locations/AutomatedTellerMachine.h"
#include "currency-and-locations/BizOffice.h"
#include "currency-and-locations/Branch.h"
#include "currency-and-locations/InStoreBankingOutlet.h"
#include "currency-and-locations/LocatorClasses.h"
#include "currency-and-locations/SolvraProperty.h"
#include "currency-and-locations/TUVInsurance.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "host/Driver.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/InterfaceLoader.h"
#include "ui/NavigationController.h"
#include "ui/Renderer.h"
#include "ui/Window.h"

namespace {

using Record = ServiceLocation::Record;

Record at(const std::string& name, double latitude, double longitude) {
    return {{"NAVN", name}, {"GEOLOC", core::Value::Array{latitude, longitude}}};
}

TEST(MapRegionSettings, RegionIsKeptInSinglePrecisionAndTheTypeAsWritten) {
    geo::CoordinateRegion region{{59.91273, 10.74609}, {0.07, 0.05}};
    BizOffice::saveMapViewRegion(region);
    auto saved = BizOffice::mapViewRegion();
    // Storing the region as floats loses digits, and the next check makes sure that the loss is
    // real: 59.91273 as a float is not the double of the same spelling. Code comparing a saved
    // region with a live one therefore needs a tolerance.
    EXPECT_EQ(saved.center.latitude, static_cast<double>(59.91273f));
    EXPECT_NE(saved.center.latitude, 59.91273);
    EXPECT_EQ(saved.center.longitude, static_cast<double>(10.74609f));
    EXPECT_EQ(saved.span.latitudeDelta, static_cast<double>(0.07f));
    EXPECT_EQ(saved.span.longitudeDelta, static_cast<double>(0.05f));
    // Saving a region leaves the type at 0, the plain map.
    EXPECT_EQ(BizOffice::mapType(), 0);
    // Type 3 is the list rather than a kind of map, and it is stored like the others.
    BizOffice::saveMapType(3);
    EXPECT_EQ(BizOffice::mapType(), 3);
}

TEST(MapRegionSettings, SavedRegionOrTheMarketDefault) {
    struct Case {
        geo::CoordinateRegion saved;
        bool used;
    };
    // The rejected rows have a zero in the centre latitude, the centre longitude or the latitude
    // span. One zero is enough to discard the whole saved region, even when the other numbers are
    // usable.
    const std::vector<Case> cases = {
        {{{0, 0}, {0, 0}}, false},
        {{{0, 10.5}, {0.2, 0.2}}, false},  // a centre latitude of exactly 0 counts as none
        {{{60.1, 0}, {0.2, 0.2}}, false},
        {{{60.1, 10.5}, {0, 0.2}}, false},
        {{{60.1, 10.5}, {0.2, 0.2}}, true},
    };
    for (const auto& [saved, used] : cases) {
        BizOffice::saveMapViewRegion(saved);
        // A new map each round keeps the region of the previous case from passing as the result.
        AIMapView map(gfx::Rect(0, 0, 320, 372));
        map.resetRegionToSavedRegion();
        if (used) {
            // Near 60 a float is off by at most about 0.000002, so this tolerance covers the
            // rounding and still tells the saved region from the default.
            EXPECT_NEAR(map.region().center.latitude, 60.1, 1e-5);
            EXPECT_NEAR(map.region().center.longitude, 10.5, 1e-5);
        } else {
            EXPECT_NEAR(map.region().center.latitude, 59.91273, 1e-5) << saved.center.latitude;
            EXPECT_NEAR(map.region().center.longitude, 10.74609, 1e-5);
        }
    }
}

TEST(MapPins, KindsGiveImagesLevelsAndHigherLevelsLieOnTop) {
    auto map = std::make_shared<AIMapView>(gfx::Rect(0, 0, 320, 372));
    // There is no screen here to act as delegate, so the map takes that role for its own pins.
    map->becomeOwnDelegate();
    map->setRegion({{59.9, 10.7}, {0.5, 0.5}});
    // Added lowest last, so stacking has to move every pin.
    std::vector<std::shared_ptr<ServiceLocation>> places = {
        std::make_shared<TUVInsurance>(at("Insurance", 59.9, 10.7)),
        std::make_shared<Branch>(at("Branch", 59.9, 10.7)),
        std::make_shared<AutomatedTellerMachine>(at("ATM", 59.9, 10.7)),
        std::make_shared<InStoreBankingOutlet>(at("In-store", 59.9, 10.7)),
        std::make_shared<SolvraProperty>(at("Property", 59.9, 10.7)),
    };
    std::vector<std::shared_ptr<geo::Annotation>> annotations;
    for (const auto& place : places) annotations.push_back(std::make_shared<ServiceLocationAnnotation>(place));
    // The places arrive in two batches, so the second has to be slipped beneath pins that are
    // already on the map.
    map->addAnnotations({annotations[0], annotations[1]});
    map->addAnnotations({annotations[2], annotations[3], annotations[4]});

    std::vector<int> levels;
    // Later subviews are drawn over earlier ones, so rising levels mean that higher kinds lie on
    // top. Views that aren't pins are skipped by the cast.
    for (const auto& view : map->annotationContainer()->subviews())
        if (auto pin = std::dynamic_pointer_cast<AIMapAnnotationView>(view)) levels.push_back(pin->annotationType());
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 4}));

    auto pin = std::dynamic_pointer_cast<AIMapAnnotationView>(map->viewForAnnotation(annotations[1]));
    ASSERT_NE(pin, nullptr);
    // The reuse identifier is the class name of the place, so a pin view is reused only for places
    // of the same kind.
    EXPECT_EQ(pin->reuseIdentifier(), "Branch");
    EXPECT_TRUE(pin->canShowCallout());
    // The negative y lifts the view 25 above the point it marks.
    EXPECT_EQ(pin->centerOffset(), (gfx::Point{0, -25}));
    auto button = std::dynamic_pointer_cast<ui::Button>(pin->rightCalloutAccessoryView());
    ASSERT_NE(button, nullptr);  // the ball also on a new pin view, not only on a reused one
    EXPECT_NE(button->imageForState(ui::ControlStateNormal), nullptr);
    EXPECT_EQ(button->frame().size, (gfx::Size{29, 29}));
}

// Settings reach no real host: every feed goes to a closed local port.
class MapScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hosts are set before the screen is created, because the refresh thread already
        // exists once creation returns.
        for (const char* host : {"BankWebHost", "BankWebHostLatvia", "BankWebHostLithuania", "BankWebHostEstonia"})
            setenv((std::string("SOLVRA_SETTING_") + host).c_str(), "127.0.0.1:1", 1);
        ui::Application::shared().reset();
        ui::Animator::reset();
        LocatorClasses::registerAll();
        // The screen is created by its class name, which works only after the registration above.
        // An object of another class would give null here.
        screen = std::dynamic_pointer_cast<AIMapViewController>(ui::ClassRegistry::shared().create("AIMapViewController"));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->refreshThread(), nullptr);
        // The refresh has to be over before places are set below, or its late result could replace
        // them. The idle run that follows handles what the thread left for the main loop.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return screen->refreshThread()->isFinished(); }, 30));
        driver.runUntilIdle();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
        ASSERT_NE(screen->mapView(), nullptr);
        // Every kind on, and one of each kind.
        for (const auto& filter : screen->model()->filters()) filter->setSelected(true);
        screen->model()->setAnnotations({std::make_shared<Branch>(at("Branch", 59.91, 10.74)),
                                         std::make_shared<AutomatedTellerMachine>(at("ATM", 59.92, 10.75)),
                                         std::make_shared<InStoreBankingOutlet>(at("In-store", 59.93, 10.73)),
                                         std::make_shared<SolvraProperty>(at("Property", 59.90, 10.72)),
                                         std::make_shared<TUVInsurance>(at("Insurance", 59.94, 10.76))});
        // The model was changed directly and not through the buttons, so both the buttons and the
        // pins have to be brought in line by hand.
        screen->synchFilterButtonStates();
        screen->didUpdateAnnotations();
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the hosts must not stay set for later
        // tests.
        for (const char* host : {"BankWebHost", "BankWebHostLatvia", "BankWebHostLithuania", "BankWebHostEstonia"})
            unsetenv((std::string("SOLVRA_SETTING_") + host).c_str());
        ui::Application::shared().reset();
    }
    // The count relies on the user's marker being on the map; the subtraction is unsigned and
    // would wrap around on an empty list.
    std::size_t pinsOnMap() const { return screen->mapView()->annotations().size() - 1; }  // the user's marker
    // Time moves by 1.0 in ten steps rather than in one jump, so that work started at the end of
    // an animation also gets its turn.
    void settle() {
        for (int i = 0; i < 10; ++i) driver.advance(0.1);
    }

    // Members are destroyed in reverse order, so the driver outlives the window, the screen and
    // the navigation.
    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<AIMapViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(MapScreenTest, FilterButtonsRedrawFromTheLoadedPlaces) {
    EXPECT_EQ(pinsOnMap(), 5u);
    auto buttons = screen->filterButtons();
    for (const auto& button : buttons) ASSERT_TRUE(button && button->isSelected());
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // The tap goes through the driver like a user's touch, so a button that is covered or off
        // the screen would fail here.
        ASSERT_TRUE(driver.tap(buttons[index]));
        driver.runUntilIdle();
        EXPECT_FALSE(buttons[index]->isSelected());
        EXPECT_FALSE(screen->model()->filters()[index]->selected());
        // One kind disappears with each tap: four pins are left after index 0 and none after index
        // 4. Kinds already switched off stay off.
        EXPECT_EQ(pinsOnMap(), 4 - index);
    }
    // Saved for the next opening, and one kind back at once.
    auto saved = core::UserDefaults::standard()->dictionaryForKey(MapAnnotationModel::kFilterSettingsKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("AnnotationFilterAtm").asBool(), false);
    // Only the second kind comes back, from the places still held in the model and without a new
    // load.
    ASSERT_TRUE(driver.tap(buttons[1]));
    driver.runUntilIdle();
    EXPECT_EQ(pinsOnMap(), 1u);
    // Reading the first annotation works because the user's marker comes after the place.
    EXPECT_EQ(screen->mapView()->annotations().front()->title(), "ATM");
}

TEST_F(MapScreenTest, SettingsPageChoosesTheListAndBackWithTheirTrackingPaths) {
    auto container = screen->container();
    ASSERT_NE(container, nullptr);
    // The frame and the picture are taken before the page opens; later checks compare the curled
    // map and the restored frame with them.
    const gfx::Rect before = container->view()->frame();
    auto map = ui::Renderer::renderToImage(*container->view(), 1);
    screen->didPressViewSettings();
    settle();
    auto settings = std::dynamic_pointer_cast<AIMapSettingsViewController>(container->presentedViewController());
    ASSERT_NE(settings, nullptr);
    // The two views have different parents, so the container's bounds are converted before they
    // can be compared with the page's frame.
    EXPECT_EQ(settings->view()->frame(), container->view()->convertRectToView(container->view()->bounds(), settings->view()->superview().get()));
    // The map curls up over the page's top; the choices below the fold stay uncovered.
    ASSERT_NE(container->curlView(), nullptr);
    EXPECT_EQ(container->curlView()->superview(), settings->view());
    auto page = ui::Renderer::renderToImage(*settings->view(), 1);
    // A row 4 above the lower edge, checked near the left edge, in the middle and near the right
    // edge of the 320 wide page. The picture is drawn at scale 1, so a pixel equals a point.
    const int bottom = static_cast<int>(before.height()) - 4;
    for (int x : {4, 160, 316}) {
        EXPECT_EQ(page->pixel(x, 4), map->pixel(x, 4)) << x;
        EXPECT_EQ(page->pixel(x, bottom), (gfx::PixelRGBA{0xd9, 0xd6, 0xcf, 255})) << x;
    }
    // The curl lies over the page but takes no touches, so a touch near the top reaches the page
    // beneath.
    EXPECT_EQ(settings->view()->hitTest({160, 20}, nullptr), settings->view()) << "touches pass the curl";
    EXPECT_EQ(settings->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(settings->segmentedControl()->titleForSegmentAtIndex(3), "List");

    settings->segmentedControl()->setSelectedSegmentIndex(3);
    // Setting the index in code does not send the event, so it is sent by hand to stand for the
    // user's choice.
    settings->segmentedControl()->sendActionsForControlEvents(ui::ValueChanged);
    settle();
    EXPECT_EQ(container->presentedViewController(), nullptr);
    EXPECT_EQ(container->view()->frame(), before);
    EXPECT_EQ(screen->selectedMapType(), 3);
    // The tracking values keep their own fixed word, apart from the segment title "List".
    EXPECT_EQ(screen->trackSubPath(), "/Liste");
    EXPECT_EQ(screen->trackTitle(), "Liste");
    ASSERT_NE(screen->mapAnnotationTableView(), nullptr);
    // The map view still exists but is out of the view tree while the list is shown, and the
    // position button, which only serves the map, is disabled.
    EXPECT_EQ(screen->mapView()->superview(), nullptr);
    EXPECT_FALSE(screen->myPossitionButton()->isEnabled());
    // The list gets the places already loaded, one for each kind switched on.
    EXPECT_EQ(screen->mapAnnotationTableView()->listContent().size(), 5u);

    // Opened again, the page shows the list segment; the plain map clears the tracking values.
    screen->didPressViewSettings();
    settle();
    settings = std::dynamic_pointer_cast<AIMapSettingsViewController>(container->presentedViewController());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->segmentedControl()->selectedSegmentIndex(), 3);
    // The type is changed on the screen itself this time, not through the segments, while the page
    // is still up.
    screen->didChangeMapTypeTo(0);
    settle();
    EXPECT_EQ(screen->mapAnnotationTableView(), nullptr);
    // The map view returns to the same container that held it before.
    EXPECT_EQ(screen->mapView()->superview(), container->view());
    EXPECT_TRUE(screen->myPossitionButton()->isEnabled());
    EXPECT_EQ(screen->trackSubPath(), "");
    EXPECT_EQ(container->view()->frame(), before);
}

TEST_F(MapScreenTest, ClosingWithTheSettingsPageUpLeavesNothingPresented) {
    screen->didPressViewSettings();
    settle();
    ASSERT_NE(screen->container()->presentedViewController(), nullptr);
    screen->closeApplet();
    // Nothing is run between closing and this check, so the page has to be gone by the time the
    // call returns.
    EXPECT_EQ(screen->container()->presentedViewController(), nullptr);
}

TEST_F(MapScreenTest, LeavingSavesTheRegionAndMyPositionWithoutAFixAlerts) {
    // Alerts left from the set-up would spoil the count of one below.
    ui::AlertView::dismissAllWithoutNotifying();
    screen->didPressGotoMyPostition(*screen->myPossitionButton());
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->title(), "Location services");
    ui::AlertView::dismissAllWithoutNotifying();

    screen->mapView()->setRegion({{60.5, 11.25}, {0.2, 0.2}});
    screen->viewWillDisappear(false);
    // The saved value is compared with the region the map reports, not with the 60.5 asked for, as
    // a map may adjust a region to its own shape. The tolerance leaves room for single precision.
    EXPECT_NEAR(BizOffice::mapViewRegion().center.latitude, screen->mapView()->region().center.latitude, 1e-4);
    EXPECT_EQ(BizOffice::mapType(), 0);
}

}  // namespace
