// The assistance applet's screen: its layouts, the status refresh on the manual clock, the
// calls to the partner and the map pin's subtitle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssistanceScreenTest.h"
#include "assistance/AIAssistanceMapView.h"
#include "assistance/AIAssistanceViewController.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "currency-and-locations/AIMapCurlViewController.h"
#include "geo/GeocodingError.h"
#include "geo/ScriptedGeocodingProvider.h"
#include "geo/UserLocation.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/NavigationController.h"

namespace {

using assistancetest::appletPages;

// Expected texts are looked up by key, so the checks hold in whichever language is active.
std::string text(const char* key) { return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key); }

// Builds the partner's answer for the same ID that storeOrder() saves. The title ends up in the
// topic label and FormidlingInfoDetalj2 in the text label below it; FormidlingStatus decides what
// the two buttons offer.
std::string orderFields(const char* status, const char* title = "Bilberger er på vei") {
    return std::string("<Oppdrag>4711</Oppdrag><Skadetidspunkt>2023-11-14T22:13:20.000</Skadetidspunkt>") +
           "<FormidlingInfoOverskrift>" + title + "</FormidlingInfoOverskrift>" +
           "<FormidlingInfoDetalj2>Ventetid omtrent 40 minutter</FormidlingInfoDetalj2>" + "<FormidlingStatus>" + status +
           "</FormidlingStatus>";
}

// Runs the real screen inside a navigation controller, with time moved by hand through the driver
// while the partner's replies arrive by themselves. A test usually sets the partner's answer,
// stores an order, opens the screen and waits for answered(). That order matters, because opening
// with a stored order sends a request at once.
class AppletScreenTest : public assistancetest::AssistanceScreenTest {
protected:
    void SetUp() override {
        AssistanceScreenTest::SetUp();
        setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522", 1);
        setenv("SOLVRA_SETTING_AssistancePartnerPhoneNumber", "+47 22 00 00 00", 1);
    }
    void TearDown() override {
        screen.reset();
        unsetenv("SOLVRA_FIXED_LOCATION");
        unsetenv("SOLVRA_SETTING_AssistancePartnerPhoneNumber");
        AssistanceScreenTest::TearDown();
    }

    // An order registered `age` seconds ago.
    void storeOrder(double age = 0) {
        auto record = std::make_shared<APAssistanceRecord>();
        record->setAssistanceID(4711);
        record->setPersonPhoneNumber("+4791234567");
        record->setAssistanceStatus("Mottatt");
        record->setAssistanceInformationTitle("Mottatt");
        BizAssistance::saveAssistanceRecord(record);
        // The clock is set back only around the start call, so the order counts as started at now
        // minus age, and is then restored so that the screen opens at the present time. With an
        // age of 0 the clock does not move.
        const double now = driver.clock()->now();
        driver.clock()->setNow(now - age);
        BizAssistance::startetAnAssistanceRecord();
        driver.clock()->setNow(now);
    }
    void open() {
        // The screen is made here and not in SetUp, so the stored order and the settings are in
        // place before it exists.
        screen = std::make_shared<AIAssistanceViewController>();
        navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
        // A failed assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_NE(navigation, nullptr);
        navigation->setViewControllers({screen});
        presenter->presentModalViewController(navigation, false);
        driver.finishAnimations();
        driver.runUntilIdle();
    }
    // Until the status request running now has been answered.
    bool answered() { return waitUntil([&] { return screen->buttonActivityIndicator() == nullptr; }); }
    // The two layouts exchange the order button for the container with the update and cancel
    // buttons. Both conditions are needed: if the two were visible at once or both gone, neither
    // layout would be properly in place, and the answer is false.
    bool showsUpdateLayout() const {
        return screen->reloadButtonContainer()->superview() != nullptr && screen->assistanceButton()->superview() == nullptr;
    }

    std::shared_ptr<AIAssistanceViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(AppletScreenTest, AnOrderIsAskedForAtOnceAndEveryTenMinutesWhileTheScreenShows) {
    // Set before open(), which sends the first request by itself.
    partner.answerFetch({orderFields("Formidlet")});
    storeOrder();
    open();
    ASSERT_TRUE(answered());
    EXPECT_EQ(partner.hits(), 1);
    EXPECT_TRUE(showsUpdateLayout());
    EXPECT_EQ(screen->informationTopicLabel()->text(), "Bilberger er på vei");
    EXPECT_EQ(screen->informationTextLabel()->text(), "Ventetid omtrent 40 minutter");
    EXPECT_EQ(screen->informationTextLabel()->frame().height(), 30);
    // The map starts 5 points above the lower edge of the message view (80 against 75). The layout
    // without an order keeps the same overlap with 95 and 90.
    EXPECT_EQ(screen->assistanceMessageView()->frame().height(), 80);
    EXPECT_EQ(screen->assistanceMapView()->frame().y(), 75);
    // The order was stored as "Mottatt", so a dispatched status here shows that the reply was
    // saved and not merely displayed.
    EXPECT_EQ(BizAssistance::loadAssistanceRecord()->assistanceRecordStatus(), APAssistanceRecord::StatusDispatched);

    struct Step {
        const char* what;
        double seconds;
        // The total since the test began, not the requests of this step alone.
        int hits;
    };
    auto play = [&](const std::vector<Step>& steps) {
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            driver.advance(step.seconds);
            // Waits only when a further request is due, as its arrival at the partner takes real
            // time. For a step that expects none, the count is compared at once.
            if (partner.hits() < step.hits) answered();
            EXPECT_EQ(partner.hits(), step.hits);
        }
    };
    // 599 and 1 seconds add up to the 600 of one interval, so the second request must come neither
    // before the tenth minute nor after it.
    play({{"599 seconds on", 599, 1}, {"the tenth minute", 1, 2}, {"another ten", 600, 3}});

    // The 1200 seconds under the help page would hold two intervals. The count staying at 3 shows
    // that the refresh pauses while the screen is covered.
    screen->didPressHelpButton();
    driver.finishAnimations();
    play({{"covered by the help page", 1200, 3}});
    // Closed through the navigation controller and not through the screen's own dismiss method.
    // The screen still has to notice that the help page is gone, which the flag checked below
    // shows.
    navigation->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    EXPECT_FALSE(screen->didPresenthelpController());
    // The interval starts anew when the screen shows again: after 599 seconds there is still no
    // request, and one second later the fourth arrives. Time spent covered is not made up for.
    play({{"shown again, the help page closed without a reload", 599, 3}, {"ten minutes after it showed", 1, 4}});

    presenter->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    // 3000 seconds span five intervals, so a timer that survived the closing of the screen would
    // be noticed.
    play({{"gone", 3000, 4}});
}

TEST_F(AppletScreenTest, AnExpiredOrderGivesWayToTheNewLayout) {
    // 36001 seconds are ten hours and one second. The expected results are that the stored order
    // is removed and that the partner is not asked about it.
    storeOrder(36001);
    open();
    EXPECT_EQ(BizAssistance::loadAssistanceRecord(), nullptr);
    EXPECT_FALSE(showsUpdateLayout());
    EXPECT_EQ(screen->informationTopicLabel()->text(), text("AIAssistanceDefaultFeedbackTextKey"));
    EXPECT_EQ(screen->informationTextLabel()->text(), text("AIAssistanceDefaultFeedbackTopicKey"));
    EXPECT_EQ(screen->assistanceMessageView()->frame().height(), 95);
    EXPECT_EQ(screen->assistanceMapView()->frame().y(), 90);
    // The map fills what remains of a height of 416 below its top at 90 and above a strip of 60,
    // which makes 266.
    EXPECT_EQ(screen->assistanceMapView()->frame().height(), 416 - 90 - 60);
    // Two whole intervals pass without a request, and the missing timer confirms that none is
    // merely waiting.
    driver.advance(1200);
    EXPECT_EQ(partner.hits(), 0);
    EXPECT_EQ(screen->autoUpdateTimer(), nullptr);
}

TEST_F(AppletScreenTest, ClosingWhatItPresentedWithoutAnOrderAsksNothing) {
    open();
    // Calls the screen's own dismiss method, the path taken when something it presented is closed.
    // Without an order this must neither send a request nor start the timer or change the layout.
    screen->dismissModalViewControllerAnimated(false);
    driver.advance(1200);
    EXPECT_EQ(partner.hits(), 0);
    EXPECT_FALSE(showsUpdateLayout());
    ASSERT_NE(screen->bizAssistance(), nullptr);
    EXPECT_FALSE(screen->bizAssistance()->isRunning());
}

TEST_F(AppletScreenTest, ACancelledOrderIsEndedWithoutACall) {
    // The cancelled status gives both buttons another meaning: cancel now ends the order on the
    // device and update offers to reactivate it by phone. The taps below check that behaviour
    // along with the titles.
    partner.answerFetch({orderFields("Avbestilt", "Avbestilt")});
    storeOrder();
    open();
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen->cancelButton()->titleForState(ui::ControlStateNormal), text("AIAssistanceAbortSessionKey"));
    EXPECT_EQ(screen->updateButton()->titleForState(ui::ControlStateNormal), text("AIAssistanceReactivateSessionKey"));

    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.update")));
    ASSERT_NE(onlyAlert(), nullptr);
    EXPECT_EQ(onlyAlert()->title(), text("CallToReActivateTitleKey"));
    // The same "call" button key serves this alert and the one for cancelling; the title tells the
    // two apart.
    ASSERT_TRUE(tapAlertButton("CallToCancelCallKey"));
    // The spaces of the configured number "+47 22 00 00 00" are removed for the URL, while the
    // plus sign stays.
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"tel://+4722000000"}));
    EXPECT_EQ(partner.hits(), 1);  // reactivating is the call centre's

    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.cancel")));
    // With the order already cancelled there is nothing to call about, so no question is asked:
    // the stored order is removed and the screen returns to its first layout.
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(BizAssistance::loadAssistanceRecord(), nullptr);
    EXPECT_FALSE(showsUpdateLayout());
    EXPECT_EQ(screen->informationTopicLabel()->text(), text("AIAssistanceDefaultFeedbackTextKey"));
}

TEST_F(AppletScreenTest, ThePartnerIsCalledOnlyWhenTheUserSaysCall) {
    partner.answerFetch({orderFields("Mottatt")});
    storeOrder();
    open();
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen->cancelButton()->titleForState(ui::ControlStateNormal), text("AIAssistanceCallCancelTitleKey"));
    // The refusal comes first. One opened URL after both rounds then proves that declining called
    // nobody; the other way round, it would not show which answer had opened it.
    for (const char* answer : {"CallToCancelCancelKey", "CallToCancelCallKey"}) {
        ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.cancel")));
        ASSERT_NE(onlyAlert(), nullptr);
        EXPECT_EQ(onlyAlert()->title(), text("CallToCancelTitleKey"));
        ASSERT_TRUE(tapAlertButton(answer));
    }
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"tel://+4722000000"}));
    EXPECT_NE(BizAssistance::loadAssistanceRecord(), nullptr);  // only the call centre cancels
}

TEST_F(AppletScreenTest, AFailedRefreshKeepsWhatWasShown) {
    partner.answerFetch({orderFields("Formidlet")});
    storeOrder();
    open();
    ASSERT_TRUE(answered());
    // Replaces the good answer only after the first refresh has succeeded, so there is something
    // on screen that the fault could wrongly overwrite.
    partner.answerFault();
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.update")));
    // Checked before waiting: while the request runs the indicator is shown and the button is
    // disabled, which keeps a second tap from starting another request.
    EXPECT_NE(screen->buttonActivityIndicator(), nullptr);
    EXPECT_FALSE(screen->updateButton()->isEnabled());
    ASSERT_TRUE(answered());
    EXPECT_EQ(partner.hits(), 2);
    // The button must become usable again with its former title after a failure too, or the user
    // could not retry.
    EXPECT_TRUE(screen->updateButton()->isEnabled());
    EXPECT_EQ(screen->updateButton()->titleForState(ui::ControlStateNormal), text("AIAssistanceUpdateStatusTitleKey"));
    EXPECT_EQ(screen->informationTopicLabel()->text(), "Bilberger er på vei");
}

TEST_F(AppletScreenTest, TheMapTypeIsChosenUnderTheCurl) {
    open();
    // Standard comes last so that it is a real change back from Hybrid. At the start it could pass
    // without the choice having had any effect.
    for (int segment : {1, 2, 0}) {
        SCOPED_TRACE(segment);
        ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.curl")));
        driver.finishAnimations();
        // The page under the curl is presented by the container controller and not by the screen,
        // so that is where its presence and its closing are checked.
        ASSERT_NE(screen->curlContainerController()->presentedViewController(), nullptr);
        screen->segmentedControl()->setSelectedSegmentIndex(segment);
        // The handler is called directly with the control. Making the choice also closes the page,
        // without a separate button.
        screen->selectedSegmentIndexChanged(*screen->segmentedControl());
        driver.finishAnimations();
        EXPECT_EQ(screen->curlContainerController()->presentedViewController(), nullptr);
        // The table is indexed by segment, so its order is the order of the segments: 0 Standard,
        // 1 Satellite, 2 Hybrid.
        const geo::MapType types[] = {geo::MapType::Standard, geo::MapType::Satellite, geo::MapType::Hybrid};
        EXPECT_EQ(screen->assistanceMapView()->mapType(), types[segment]);
    }
}

TEST_F(AppletScreenTest, WhatIsTrackedWithAndWithoutAnOrder) {
    auto chooseMapType = [&](int segment) {
        screen->didPressSettingsButton();
        driver.finishAnimations();
        screen->segmentedControl()->setSelectedSegmentIndex(segment);
        screen->selectedSegmentIndexChanged(*screen->segmentedControl());
        driver.finishAnimations();
    };
    {
        // The block ends the first recorder before the second one is created, and the screen is
        // dismissed inside it, so pages of the two runs do not mix.
        TrackingRecorder recorder;
        open();
        // Segment 0 is chosen as well but adds no page to the expected list: only Satellite and
        // Hybrid are tracked.
        for (int segment : {0, 1, 2}) chooseMapType(segment);
        screen->didPressHelpButton();
        driver.finishAnimations();
        EXPECT_EQ(appletPages(recorder),
                  (std::vector<std::string>{"/Radoduza/Satelitt/", "/Radoduza/Hybrid/", "/Radoduza/Hjelp/"}));
        presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
    // Created before the screen opens, because showing an order is itself the first page expected.
    TrackingRecorder recorder;
    partner.answerFetch({orderFields("Mottatt")});
    storeOrder();
    open();
    ASSERT_TRUE(answered());
    // The refresh at opening and this tap both ask the partner, yet OppdaterStatus is expected
    // once: only the refresh asked for by the user is tracked.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistance.update")));
    ASSERT_TRUE(answered());
    for (int segment : {0, 1, 2}) chooseMapType(segment);
    screen->didPressHelpButton();
    driver.finishAnimations();
    // With an order the map pages are reported below the order's own path, while the help page
    // keeps the path it has without one.
    const std::string order = "/Radoduza/TypeSkade/Bekreft/SendtDoroza";
    EXPECT_EQ(appletPages(recorder), (std::vector<std::string>{order + "/", order + "/OppdaterStatus/", order + "/Satelitt/",
                                                               order + "/Hybrid/", "/Radoduza/Hjelp/"}));
}

TEST(AssistanceMapSubtitle, TheAddressFillsWhatItHasAndCoordinatesFollow) {
    // This test runs without the screen fixture, so it sets the language itself; the subtitle
    // would otherwise depend on whatever language was active before.
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    using Dictionary = core::Value::Dictionary;
    // The subtitle shows four decimals, so these values have to appear as 59.9139 and 10.7523.
    const geo::Coordinate oslo{59.91387, 10.75225};
    struct Case {
        const char* what;
        Dictionary address;
        const char* subtitle;
    };
    // Only the first address line is used; postcode and town come from their own keys. In the
    // first case a joined list of lines would show "0159 Oslo" twice. Each missing part becomes
    // "---" and the punctuation stays. SubAdministrativeArea stands in when City is absent.
    const std::vector<Case> cases = {
        {"everything",
         {{"FormattedAddressLines", core::Value::Array{"Karl Johans gate 22", "0159 Oslo"}}, {"ZIP", "0159"}, {"City", "Oslo"}},
         "Karl Johans gate 22, 0159 Oslo (59.9139, 10.7523)"},
        {"no ZIP", {{"FormattedAddressLines", core::Value::Array{"Karl Johans gate 22"}}, {"City", "Oslo"}},
         "Karl Johans gate 22, --- Oslo (59.9139, 10.7523)"},
        {"the municipality for a missing city",
         {{"FormattedAddressLines", core::Value::Array{"Fv. 120"}}, {"ZIP", "1930"}, {"SubAdministrativeArea", "Aurskog-Høland"}},
         "Fv. 120, 1930 Aurskog-Høland (59.9139, 10.7523)"},
        {"no address lines", {{"ZIP", "0159"}, {"City", "Oslo"}}, "---, 0159 Oslo (59.9139, 10.7523)"},
        {"nothing", {}, "---, --- --- (59.9139, 10.7523)"},
    };
    for (const auto& c : cases) EXPECT_EQ(AIAssistanceMapView::subtitleForAddress(c.address, oslo), c.subtitle) << c.what;
}

TEST_F(AppletScreenTest, TheUsersPinShowsCoordinatesThenTheAddressFound) {
    // Gives its answers in the order they were queued, each after one second of the manual clock:
    // first the address, then a network error for the second lookup.
    auto geocoder = std::make_shared<geo::ScriptedGeocodingProvider>();
    geo::Placemark place;
    place.coordinate = {59.9139, 10.7522};
    place.thoroughfare = "Karl Johans gate";
    place.subThoroughfare = "22";
    place.postalCode = "0159";
    place.locality = "Oslo";
    geocoder->enqueue(place, 1);
    geocoder->enqueue(geo::GeocodingError::make(geo::GeocodingError::Network), 1);
    auto map = std::make_shared<AIAssistanceMapView>();
    // The map acts as its own delegate, and the test calls the delegate methods directly instead
    // of waiting for a map to do so.
    map->becomeOwnDelegate();
    map->setGeocodingProvider(geocoder);
    geo::Location here;
    here.coordinate = {59.9139, 10.7522};
    // Asking for the pin's view without a location must not start a lookup. The count of two at
    // the end would otherwise be three.
    EXPECT_EQ(map->mapViewViewForAnnotation(*map, map->userLocation()), nullptr);
    EXPECT_EQ(map->reverseGeocoder(), nullptr);  // not before a position is known
    // The location has to be in place before the update is reported, since the subtitle and the
    // lookup are both made from it.
    map->userLocation()->setLocation(here);
    map->mapViewDidUpdateUserLocation(*map, *map->userLocation());
    EXPECT_EQ(map->userLocation()->title(), text("AIAssistanceMapYouLocKey"));
    // The coordinates show at once with placeholders for the address; the full text comes only
    // when the lookup answers a second later.
    EXPECT_EQ(map->userLocation()->subtitle(), "---, --- --- (59.9139, 10.7522)");
    driver.advance(1);
    EXPECT_EQ(map->userLocation()->subtitle(), "Karl Johans gate 22, 0159 Oslo (59.9139, 10.7522)");

    // Starts capturing before the second lookup, whose failure is expected to be logged.
    core::LogCapture log;
    // Asking for the view again, now with a location, starts a new lookup. When it fails, the
    // address found earlier is not kept: the subtitle is back to placeholders with the
    // coordinates.
    map->mapViewViewForAnnotation(*map, map->userLocation());
    driver.advance(1);
    EXPECT_EQ(map->userLocation()->subtitle(), "---, --- --- (59.9139, 10.7522)");
    EXPECT_TRUE(log.contains("Error = "));
    EXPECT_EQ(geocoder->requested().size(), 2u);
}

}  // namespace
