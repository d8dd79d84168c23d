/*
 * Exercises the map view from the outside: annotations and their reusable views, region changes,
 * selection with its callout, touch handling, rendering and tile loading. A fixture builds a 320
 * by 416 map with a manual clock and a recording delegate, and most tests compare the delegate's
 * event lines or the order of views in the annotation container. Animations and scripted fixes
 * move only when the clock is advanced, while permission needs the main run loop. The tile test
 * stands apart from the fixture and uses a local HTTP server with one good, one broken, one
 * missing and one hanging tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "geo/MapView.h"
#include "geo/PinAnnotationView.h"
#include "geo/PointAnnotation.h"
#include "core/FileManager.h"
#include "geo/ScriptedLocationProvider.h"
#include "gfx/BitmapContext.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/TilePNG.h"
#include "ui/Button.h"
#include "ui/Renderer.h"
#include "ui/Window.h"

namespace {

using geo::AnnotationView;
using geo::MapView;
using geo::PointAnnotation;

std::shared_ptr<PointAnnotation> place(double latitude, double longitude, std::string title = {},
                                       std::string subtitle = {}) {
    return std::make_shared<PointAnnotation>(geo::Coordinate{latitude, longitude}, std::move(title),
                                             std::move(subtitle));
}

// Pins by reuse identifier "Pin", coloured from the subtitle; records what it is told.
class PinDelegate : public geo::MapViewDelegate {
public:
    // Works in two ways: a view waiting under "Pin" is taken over, or a new one is made. A
    // recycled view's annotation is not set here; the reuse test checks that it ends up as the new
    // one.
    std::shared_ptr<AnnotationView> mapViewViewForAnnotation(MapView& map,
                                                             const std::shared_ptr<geo::Annotation>& annotation) override {
        // Returning no view for the user's own position leaves the choice to the map, which then
        // shows its own marker view.
        if (std::dynamic_pointer_cast<geo::UserLocation>(annotation)) return nullptr;
        auto view = std::dynamic_pointer_cast<geo::PinAnnotationView>(map.dequeueReusableAnnotationViewWithIdentifier("Pin"));
        if (view) {
            ++reused;
        } else {
            view = std::make_shared<geo::PinAnnotationView>(annotation, "Pin");
        }
        // Colour and callout settings are applied to recycled views too, since those still carry
        // what the previous pin was given. A subtitle other than "green" or "purple", including an
        // empty one, gives red.
        std::string colour = annotation->subtitle();
        view->setPinColor(colour == "green" ? geo::PinColor::Green
                          : colour == "purple" ? geo::PinColor::Purple
                                               : geo::PinColor::Red);
        view->setCanShowCallout(true);
        // The selection test measures this shift of 3 points to the left.
        view->setCalloutOffset({-3, 0});
        if (withAccessory) {
            auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
            button->setFrame(gfx::Rect(0, 0, 29, 29));
            button->setBackgroundColor(gfx::Color::fromRGB255(30, 120, 220));
            view->setRightCalloutAccessoryView(button);
        }
        return view;
    }
    void mapViewDidAddAnnotationViews(MapView&, const std::vector<std::shared_ptr<AnnotationView>>& views) override {
        // One entry per callback, holding its number of views, so a test can tell one batch of
        // three from three single additions.
        addedBatches.push_back(views.size());
        if (!stackSouthernInFront) return;
        // Stack the pins so that a southern pin covers a northern one.
        auto container = views.front()->superview();
        // This is a copy, so bringing views to the front in the loop below does not disturb the
        // sequence being walked.
        auto subviews = container->subviews();
        // Sorts from north to south. Bringing the views forward in that order leaves the
        // southernmost on top; equal latitudes keep their order. The cast results are used
        // unchecked, so the container must hold nothing but annotation views.
        std::stable_sort(subviews.begin(), subviews.end(), [](const auto& a, const auto& b) {
            auto pa = std::dynamic_pointer_cast<AnnotationView>(a), pb = std::dynamic_pointer_cast<AnnotationView>(b);
            return pa->annotation()->coordinate().latitude > pb->annotation()->coordinate().latitude;
        });
        for (const auto& view : subviews) container->bringSubviewToFront(view);
    }
    // A trailing "+" marks an animated change, so "will+" must later be matched by "did+".
    void mapViewRegionWillChangeAnimated(MapView&, bool animated) override { events.push_back(animated ? "will+" : "will"); }
    void mapViewRegionDidChangeAnimated(MapView&, bool animated) override { events.push_back(animated ? "did+" : "did"); }
    void mapViewDidUpdateUserLocation(MapView&, geo::UserLocation&) override { events.push_back("user"); }
    void mapViewDidSelectAnnotationView(MapView&, AnnotationView& view) override {
        events.push_back("select " + view.annotation()->title());
    }
    void mapViewDidDeselectAnnotationView(MapView&, AnnotationView& view) override {
        events.push_back("deselect " + view.annotation()->title());
    }
    void mapViewAnnotationViewCalloutAccessoryControlTapped(MapView&, AnnotationView& view, ui::Control&) override {
        events.push_back("accessory " + view.annotation()->title());
    }

    // Both switches are off by default; a test turns them on before adding the annotations they
    // should affect.
    bool withAccessory = false;
    bool stackSouthernInFront = false;
    int reused = 0;
    std::vector<std::size_t> addedBatches;
    std::vector<std::string> events;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A tile server set in the developer's environment would make these tests fetch tiles and
        // change what is drawn.
        unsetenv("SOLVRA_TILE_SERVER");
        clock = core::ManualClock::install();
        map = std::make_shared<MapView>(gfx::Rect(0, 0, 320, 416));
        map->setDelegate(delegate);
        map->setRegion({{59.91, 10.75}, {0.05, 0.05}});
        // Setting the region has already reported a change. Clearing the list lets tests compare
        // their events from an empty start.
        delegate->events.clear();
    }

    // Lists the titles from the backmost view to the frontmost, with "me" for the user's marker.
    // The annotation is checked by type, as the marker's title is not what identifies it.
    std::vector<std::string> containerTitles() const {
        std::vector<std::string> titles;
        for (const auto& view : map->annotationContainer()->subviews()) {
            auto annotation = std::dynamic_pointer_cast<AnnotationView>(view)->annotation();
            titles.push_back(std::dynamic_pointer_cast<geo::UserLocation>(annotation) ? "me" : annotation->title());
        }
        return titles;
    }

    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<PinDelegate> delegate = std::make_shared<PinDelegate>();
    std::shared_ptr<MapView> map;
};

TEST_F(MapViewTest, RemovingAllAnnotationsKeepsTheUsersMarker) {
    geo::LocationAuthorization::setPrompt([](auto answer) { answer(true); });
    // The single fix comes 2 seconds after the provider starts, which leaves time to check the map
    // before a position is known.
    map->setLocationProvider(std::make_shared<geo::ScriptedLocationProvider>(std::vector<geo::ScriptedLocationProvider::Step>{
        {2, geo::ScriptedLocationProvider::Fix{{59.912, 10.752}, 20}}}));
    map->setShowsUserLocation(true);
    // The user's annotation exists before the first fix, with an invalid coordinate, and is
    // already counted: three places and the user make the 4 expected below.
    EXPECT_EQ(map->userLocation()->coordinate(), geo::kInvalidCoordinate);
    EXPECT_FALSE(map->isUserLocationVisible());
    map->addAnnotations({place(59.91, 10.74, "a"), place(59.92, 10.75, "b"), place(59.90, 10.76, "c")});
    EXPECT_EQ(map->annotations().size(), 4u);
    // Pins added after the user's marker still lie below it.
    EXPECT_EQ(containerTitles(), (std::vector<std::string>{"a", "b", "c", "me"}));

    // Permission is settled in the run loop first; only then does advancing by 2 seconds reach the
    // scripted fix.
    core::RunLoop::main().runUntilIdle();
    clock->advance(2);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"user"}));
    EXPECT_EQ(map->userLocation()->coordinate(), (geo::Coordinate{59.912, 10.752}));
    EXPECT_TRUE(map->isUserLocationVisible());

    // The list passed in includes the user's own annotation. The map must drop the three places
    // and keep that one, with its view still visible.
    map->removeAnnotations(map->annotations());
    ASSERT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->annotations()[0], map->userLocation());
    EXPECT_EQ(containerTitles(), (std::vector<std::string>{"me"}));
    auto userView = map->viewForAnnotation(map->userLocation());
    ASSERT_TRUE(userView);
    EXPECT_EQ(userView->className(), "UserLocationView");
    EXPECT_FALSE(userView->isHidden());

    map->setShowsUserLocation(false);
    EXPECT_TRUE(map->annotations().empty());
    EXPECT_TRUE(containerTitles().empty());
    // This fixture has no TearDown, so the process-wide prompt is cleared by hand.
    geo::LocationAuthorization::setPrompt(nullptr);
}

TEST_F(MapViewTest, AnnotationViewsAreReusedByIdentifierAndTheirOrderIsReachable) {
    auto a = place(59.92, 10.74, "a"), b = place(59.90, 10.75, "b"), c = place(59.91, 10.76, "c");
    map->addAnnotations({a, b, c});
    EXPECT_EQ(containerTitles(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(delegate->addedBatches, (std::vector<std::size_t>{3}));

    // Holding the pointer keeps the view alive after removal, so the comparison below is between
    // the very same object and not a reused address.
    auto viewOfB = map->viewForAnnotation(b);
    map->removeAnnotation(b);
    EXPECT_FALSE(map->viewForAnnotation(b));
    auto d = place(59.905, 10.745, "d");
    map->addAnnotation(d);
    // The first three pins found nothing to recycle. Removing b freed one view, which d then
    // takes, giving exactly one reuse.
    EXPECT_EQ(delegate->reused, 1);
    EXPECT_EQ(map->viewForAnnotation(d), viewOfB) << "the removed view comes back for the new annotation";
    EXPECT_EQ(viewOfB->annotation(), d);
    EXPECT_EQ(containerTitles(), (std::vector<std::string>{"a", "c", "d"}));

    // The delegate may restack the container once the views are added.
    delegate->stackSouthernInFront = true;
    map->addAnnotation(place(59.95, 10.75, "north"));
    // "north" was added last but lies furthest north, so it goes to the back. The order follows
    // the latitudes 59.95, 59.92, 59.91 and 59.905.
    EXPECT_EQ(containerTitles(), (std::vector<std::string>{"north", "a", "c", "d"}));
    map->addAnnotation(a);  // already there: nothing added
    // Adding a again must not even report an empty batch; the two single entries belong to d and
    // "north".
    EXPECT_EQ(delegate->addedBatches, (std::vector<std::size_t>{3, 1, 1}));
}

TEST_F(MapViewTest, PinsStandOnTheirCoordinatesInAnyViewsCoordinates) {
    auto parent = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 480));
    // The map is moved 64 points down inside its parent, so that mixing up the two coordinate
    // systems gives a visible error.
    map->setFrame(gfx::Rect(0, 64, 320, 416));
    parent->addSubview(map);
    auto centre = place(59.91, 10.75, "centre");
    map->addAnnotation(centre);
    map->layoutIfNeeded();

    struct Case {
        gfx::Point inParent;
    };
    // The points are the map's centre, its top left corner, its bottom right corner and a
    // fractional position. Converting each to a coordinate and back must return the same point.
    for (const auto& c : std::vector<Case>{{{160, 64 + 208}}, {{0, 64}}, {{320, 480}}, {{17.5, 300.25}}}) {
        auto coordinate = map->convertPointToCoordinate(c.inParent, parent.get());
        auto back = map->convertCoordinate(coordinate, parent.get());
        EXPECT_NEAR(back.x, c.inParent.x, 1e-6);
        EXPECT_NEAR(back.y, c.inParent.y, 1e-6);
    }
    // The region's centre is in the middle of the map: 320 / 2 = 160 across, and 416 / 2 = 208
    // down plus the 64 of the offset.
    auto atCentre = map->convertCoordinate({59.91, 10.75}, parent.get());
    EXPECT_NEAR(atCentre.x, 160, 1e-6);
    EXPECT_NEAR(atCentre.y, 64 + 208, 1e-6);
    // The pin's needle tip (bottom centre) is on the point.
    auto pinFrame = map->viewForAnnotation(centre)->frame();
    // The pin's frame is in the map's own coordinates, so the height compared is 208, without the
    // 64 added for the parent.
    EXPECT_NEAR(pinFrame.origin.x + pinFrame.size.width / 2, 160, 1e-6);
    EXPECT_NEAR(pinFrame.origin.y + pinFrame.size.height, 208, 1e-6);
}

TEST_F(MapViewTest, RegionChangesAreReportedAndAnimatedOnesEndOnTheClock) {
    map->setCenterCoordinate({59.95, 10.8});
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will", "did"}));
    double span = map->region().span.longitudeDelta;
    EXPECT_NEAR(map->centerCoordinate().latitude, 59.95, 1e-9);

    map->setRegion({{60, 11}, {0.2, 0.2}}, true);
    EXPECT_EQ(delegate->events.back(), "will+");
    // The clock has not moved yet, so the region already reports the wider target span while the
    // animation is still pending.
    EXPECT_GT(map->region().span.longitudeDelta, span);
    // Advancing by the whole duration ends the animation, and only then may "did+" arrive.
    clock->advance(MapView::kAnimationDuration);
    EXPECT_EQ(delegate->events.back(), "did+");
    // The requested 0.2 by 0.2 degrees does not have the map's shape, so the span is compared with
    // the fitted region and not with 0.2 itself.
    auto fitted = map->regionThatFits({{60, 11}, {0.2, 0.2}});
    EXPECT_NEAR(fitted.span.longitudeDelta, map->region().span.longitudeDelta, 1e-9);
}

TEST_F(MapViewTest, SelectingShowsTheCalloutAndItsAccessoryReportsTaps) {
    delegate->withAccessory = true;
    // Both pins share a longitude, and the first sits at the map's centre.
    auto a = place(59.91, 10.75, "Storgata 1", "red"), b = place(59.915, 10.75, "b", "green");
    map->addAnnotations({a, b});
    map->selectAnnotation(a, true);
    EXPECT_EQ(map->selectedAnnotations(), (std::vector<std::shared_ptr<geo::Annotation>>{a}));
    ASSERT_FALSE(map->calloutView()->isHidden());
    EXPECT_EQ(map->calloutView()->title(), "Storgata 1");
    EXPECT_EQ(map->subviews().back(), map->calloutView()) << "the callout is above the pins";
    // The pointer's tip is at the pin's top, moved by the callout offset.
    auto pin = map->viewForAnnotation(a)->frame();
    auto callout = map->calloutView()->frame();
    // The pointer is centred 3 points left of the pin's middle, from the delegate's offset of -3;
    // vertically the callout ends exactly at the pin's top.
    EXPECT_NEAR(callout.origin.x + callout.size.width / 2, pin.origin.x + pin.size.width / 2 - 3, 1e-6);
    EXPECT_NEAR(callout.origin.y + callout.size.height, pin.origin.y, 1e-6);

    auto accessory = std::dynamic_pointer_cast<ui::Control>(map->viewForAnnotation(a)->rightCalloutAccessoryView());
    ASSERT_TRUE(accessory);
    // The button was given to the pin's view, but while selected it must sit inside the callout.
    EXPECT_TRUE(accessory->isDescendantOf(*map->calloutView()));
    // Sends the action straight to the control, so the report to the delegate is tested without
    // depending on touch positions.
    accessory->sendActionsForControlEvents(ui::TouchUpInside);

    // Selecting b first deselects the current pin, and removing b while selected deselects it as
    // well. That gives the last three events below and leaves the callout hidden.
    map->selectAnnotation(b, false);
    map->removeAnnotation(b);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"select Storgata 1", "accessory Storgata 1",
                                                          "deselect Storgata 1", "select b", "deselect b"}));
    EXPECT_TRUE(map->calloutView()->isHidden());
    EXPECT_TRUE(map->selectedAnnotations().empty());
}

TEST_F(MapViewTest, DraggingPansAndADoubleTapZoomsIn) {
    auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->addSubview(map);
    window->makeKeyAndVisible();
    auto a = place(59.91, 10.75, "a");
    map->addAnnotation(a);
    // Only the difference from the later position is used, so the system these points are measured
    // in does not matter.
    auto before = map->convertCoordinate({59.91, 10.75}, nullptr);

    window->sendTouch(ui::TouchPhase::Began, {100, 100});
    window->sendTouch(ui::TouchPhase::Moved, {101, 101});  // within the slop
    // The drag is measured from the first touch at 100, 100: 30 to the right and 40 up. The point
    // moved within the slop is not lost from the total.
    window->sendTouch(ui::TouchPhase::Moved, {130, 60});
    window->sendTouch(ui::TouchPhase::Ended, {130, 60});
    auto after = map->convertCoordinate({59.91, 10.75}, nullptr);
    EXPECT_NEAR(after.x - before.x, 30, 1e-6);
    EXPECT_NEAR(after.y - before.y, -40, 1e-6);
    // The whole drag makes one pair of events, however many moves it contains.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will", "did"}));

    double span = map->region().span.longitudeDelta;
    // The clock stands still between these two taps, so they count as a double tap. Halving the
    // span is one zoom level in.
    window->sendTouch(ui::TouchPhase::Began, {200, 200});
    window->sendTouch(ui::TouchPhase::Ended, {200, 200});
    window->sendTouch(ui::TouchPhase::Began, {200, 200});
    window->sendTouch(ui::TouchPhase::Ended, {200, 200});
    EXPECT_NEAR(map->region().span.longitudeDelta, span / 2, 1e-9);

    // A tap on a pin selects it; a tap on the map deselects.
    auto pin = map->viewForAnnotation(a)->frame();
    // A second passes so that the next tap is not joined with the earlier ones into another double
    // tap. The same holds before the tap that deselects.
    clock->advance(1);
    // The map lies at the window's origin, so the pin's frame can be used directly as window
    // coordinates. The offset lands inside the pin.
    window->sendTouch(ui::TouchPhase::Began, {pin.origin.x + 10, pin.origin.y + 8});
    window->sendTouch(ui::TouchPhase::Ended, {pin.origin.x + 10, pin.origin.y + 8});
    EXPECT_EQ(map->selectedAnnotations().size(), 1u);
    clock->advance(1);
    // Still within the map's 416 points of height, but far from the pin near the centre.
    window->sendTouch(ui::TouchPhase::Began, {5, 400});
    window->sendTouch(ui::TouchPhase::Ended, {5, 400});
    EXPECT_TRUE(map->selectedAnnotations().empty());
}

TEST_F(MapViewTest, RendersPinsInThreeColoursWithAnOpenCalloutWithoutATileServer) {
    map->setRegion({{59.91, 10.75}, {0.02, 0.02}});
    auto red = place(59.905, 10.742, "Red", "red");
    auto green = place(59.912, 10.755, "Green pin", "green");
    auto purple = place(59.915, 10.745, "Purple", "purple");
    delegate->withAccessory = true;
    map->addAnnotations({red, green, purple});
    // Selected without animation, so the callout can be rendered without advancing the clock.
    map->selectAnnotation(green, false);

    // At scale 1 a point equals a pixel, which lets the view frames below serve as pixel
    // positions.
    auto image = ui::Renderer::renderToImage(*map, 1);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->writePNG(testsupport::artifactPath("geo-map-pins-callout.png")));
    auto headColour = [&](const std::shared_ptr<PointAnnotation>& annotation) {
        auto frame = map->viewForAnnotation(annotation)->frame();
        // Left of the highlight, inside the head.
        return image->pixel(static_cast<int>(frame.origin.x + 5), static_cast<int>(frame.origin.y + 12));
    };
    // Allows a difference below 30 of 255 per channel, as shading and edges blend the colours. A
    // full channel of 255 accepts 226 and above.
    auto near = [](gfx::PixelRGBA pixel, gfx::Color colour) {
        return std::abs(pixel.r - colour.r() * 255) < 30 && std::abs(pixel.g - colour.g() * 255) < 30 &&
               std::abs(pixel.b - colour.b() * 255) < 30;
    };
    EXPECT_TRUE(near(headColour(red), geo::PinAnnotationView::colorFor(geo::PinColor::Red)));
    EXPECT_TRUE(near(headColour(green), geo::PinAnnotationView::colorFor(geo::PinColor::Green)));
    EXPECT_TRUE(near(headColour(purple), geo::PinAnnotationView::colorFor(geo::PinColor::Purple)));
    auto callout = map->calloutView()->frame();
    // Samples the middle of the bubble, 40 points below its top.
    auto inside = image->pixel(static_cast<int>(callout.origin.x + callout.size.width / 2), static_cast<int>(callout.origin.y + 40));
    EXPECT_LT(inside.r, 60) << "the callout's dark bubble is drawn";
    auto corner = image->pixel(2, 2);
    EXPECT_GT(corner.r, 200) << "a plain map background";
}

}  // namespace

namespace {

using testsupport::TestReply;

using testsupport::tilePNG;

TEST(MapTiles, GoodTilesAreDrawnAndCachedWhileGarbageAndSlowOnesNeverBlock) {
    testsupport::TestServer server;
    auto good = TestReply::text(tilePNG(gfx::Color(0, 0, 1)));
    good.contentType = "image/png";
    auto slow = TestReply::text("");
    // This reply is held back, so its load stays open for as long as the test needs a slow tile.
    slow.delivery = TestReply::Delivery::Hang;
    // At zoom 1 a 512-point view shows the four tiles of the world.
    server.route("/1/0/0.png", good);
    server.route("/1/1/0.png", TestReply::text("\x89PNG garbage, not an image"));
    server.route("/1/0/1.png", slow);
    server.route("/1/1/1.png", TestReply::text("missing", 404));

    auto map = std::make_shared<MapView>(gfx::Rect(0, 0, 512, 512));
    map->setTileServer(server.url("/{z}/{x}/{y}.png"));
    map->setRegion({{0, 0}, {170, 360}});
    // The routes above exist only for zoom 1. At another zoom the map would ask for other paths,
    // so the test stops here.
    ASSERT_NEAR(map->viewport().zoom(), 1, 1e-9);
    auto loader = map->tileLoader();
    EXPECT_FALSE(loader->tile({1, 0, 0}));  // starts every load, answers at once
    ui::Renderer::renderToImage(*map, 1);
    // Waits for the good tile to arrive and for the broken and missing ones to finish. The one
    // load still in flight is the hanging tile.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return loader->tile({1, 0, 0}) != nullptr && loader->loadsInFlight() == 1; }, 10));
    EXPECT_EQ(server.hits("/1/1/0.png"), 1);
    EXPECT_EQ(server.hits("/1/1/1.png"), 1);

    auto image = ui::Renderer::renderToImage(*map, 1);
    // Each tile covers 256 points, so 100, 100 falls in tile 0/0, which is pure blue, and 400, 100
    // falls in 1/0, the broken one.
    EXPECT_EQ(image->pixel(100, 100), (gfx::PixelRGBA{0, 0, 255, 255})) << "the good tile";
    EXPECT_GT(image->pixel(400, 100).r, 200) << "plain background where the tile is garbage";
    EXPECT_TRUE(core::FileManager::fileExists(loader->cacheFileFor({1, 0, 0})));
    // Data that could not be decoded must not reach the cache, or it would be read back later as a
    // tile.
    EXPECT_FALSE(core::FileManager::fileExists(loader->cacheFileFor({1, 1, 0})));

    // Failed tiles are not asked for again; a new loader reads the good one from the cache.
    map->setTileServer(server.url("/{z}/{x}/{y}.png"));
    // Setting the server again gives the map a new loader, which has to get the tile from
    // somewhere other than the first loader's memory.
    auto second = map->tileLoader();
    second->tile({1, 0, 0});
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return second->tile({1, 0, 0}) != nullptr; }, 10));
    // Still one request in total, so the second loader took the tile from the cache file.
    EXPECT_EQ(server.hits("/1/0/0.png"), 1);
    // Lets the held reply go before the server is destroyed at the end of the test.
    server.releaseHungReplies();
}

}  // namespace
