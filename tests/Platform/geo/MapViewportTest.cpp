/*
 * Checks the geography code: coordinate validity, distances over the globe, regions given in
 * metres, and the viewport that maps coordinates to view points. The larger tests send a table of
 * cases through one function and compare within a tolerance, because the results are
 * floating-point. Fitting turns a region and a view size into a viewport, and its result is then
 * judged through the viewport's own point conversion. Panning and pinching are judged the same
 * way, by following one coordinate across the view. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geo/CoordinateRegion.h"
#include "geo/Distance.h"
#include "geo/Location.h"
#include "geo/MapViewport.h"

namespace {

using geo::Coordinate;
using geo::CoordinateRegion;
using geo::MapViewport;

// The limits themselves are valid, so latitude 90 and longitude -180 pass while 90.0001 fails. NAN
// must fail too, although a plain "greater than the limit" test would let it through.
TEST(Coordinate, ValidityAndTheUnknownMarker) {
    EXPECT_FALSE(geo::kInvalidCoordinate.isValid());
    EXPECT_TRUE((Coordinate{90, -180}).isValid());
    EXPECT_FALSE((Coordinate{90.0001, 0}).isValid());
    EXPECT_FALSE((Coordinate{0, NAN}).isValid());
}

TEST(Distance, KnownDistances) {
    struct Case {
        Coordinate from, to;
        double meters, tolerance;
    };
    // One degree of a great circle is 111'195 m. The date line case spans 1 degree, not 359, and
    // the pole case spans 0.1 + 0.1 = 0.2 degrees, or 22'239 m. Identical points have a tolerance
    // of 0, so the result must be exactly zero and not NAN.
    const std::vector<Case> cases = {
        {{59.9139, 10.7522}, {60.3913, 5.3221}, 305'000, 3'000},  // two cities on one coast
        {{0, 0}, {0, 1}, 111'195, 10},                            // one degree on the equator
        {{0, 179.5}, {0, -179.5}, 111'195, 10},                   // across the date line
        {{89.9, 0}, {89.9, 180}, 22'239, 10},                     // over the pole
        {{10, 10}, {10, 10}, 0, 0},
        {{0, 0}, {0, 180}, geo::kEarthRadius * M_PI, 1},          // antipodes
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(geo::distanceBetween(c.from, c.to), c.meters, c.tolerance)
            << c.from.latitude << "," << c.from.longitude << " to " << c.to.latitude << "," << c.to.longitude;
    }
    // Only b gets a coordinate. The expected single degree therefore also pins the default of a,
    // which has to act as (0, 0).
    geo::Location a, b;
    b.coordinate = {0, 1};
    EXPECT_NEAR(a.distanceFrom(b), 111'195, 10);
}

TEST(CoordinateRegion, WithDistanceWidensTheLongitudeAwayFromTheEquator) {
    auto equator = CoordinateRegion::withDistance({0, 0}, 1000, 1000);
    auto north = CoordinateRegion::withDistance({60, 0}, 1000, 1000);
    // 1000 m / 111'195 m per degree = 0.008993 degrees. At latitude 60 a degree of longitude is
    // half as long, since cos 60° = 0.5, so the same distance needs twice the longitude span.
    EXPECT_NEAR(equator.span.latitudeDelta, 0.008993, 1e-5);
    EXPECT_NEAR(equator.span.longitudeDelta, 0.008993, 1e-5);
    EXPECT_NEAR(north.span.latitudeDelta, 0.008993, 1e-5);
    EXPECT_NEAR(north.span.longitudeDelta, 2 * 0.008993, 1e-5);
    // At the pole the cosine falls to about zero and the division would give a huge span, so the
    // exact value 360 is required here.
    EXPECT_EQ(CoordinateRegion::withDistance({90, 0}, 1000, 1000).span.longitudeDelta, 360);
}

TEST(MapViewport, RegionThatFitsShowsAllOfTheRegionAtTheViewsShape) {
    struct Case {
        const char* what;
        CoordinateRegion asked;
        gfx::Size size;
        // A negative latitude value skips both the border check and the latitude comparison; a
        // negative longitude value skips only the longitude comparison.
        double expectedLatitudeDelta, expectedLongitudeDelta;  // < 0: only check it covers the ask
    };
    // In the tall view 10 degrees of longitude fill 320 points, so 480 points show 10 * 480 / 320
    // = 15 degrees of latitude. At latitude 60 the projection stretches heights by 1 / cos 60° =
    // 2, so a square view one degree wide shows only 0.5 degrees of latitude.
    const std::vector<Case> cases = {
        {"width decides", {{0, 0}, {1, 10}}, {320, 320}, 10, 10},
        {"height decides", {{0, 0}, {10, 1}}, {320, 320}, 10, 10},
        {"tall view widens the height", {{0, 0}, {0, 10}}, {320, 480}, 15, 10},
        {"north: the height in degrees shrinks", {{60, 10}, {0, 1}}, {320, 320}, 0.5, 1},
        {"zero span zooms in fully", {{59.9, 10.7}, {0, 0}}, {320, 480}, -1, -1},
        {"whole world", {{0, 0}, {180, 360}}, {320, 480}, -1, 360},
        {"more than the world", {{0, 0}, {500, 900}}, {256, 256}, -1, 360},
        {"centre beyond the projection", {{89, 0}, {1, 1}}, {320, 480}, -1, -1},
        {"not a number", {{NAN, NAN}, {NAN, INFINITY}}, {320, 480}, -1, -1},
    };
    for (const auto& c : cases) {
        auto viewport = MapViewport::fitting(c.asked, c.size);
        auto fitted = viewport.region();
        // At zoom 0 or kMaxZoom the limit may have decided the zoom instead of the region, and
        // then no edge has to touch the border.
        if (viewport.zoom() > 0 && viewport.zoom() < MapViewport::kMaxZoom && c.expectedLatitudeDelta >= 0) {
            // The asked region's edges lie inside the view, and two of them on its border.
            auto topLeft = viewport.pointForCoordinate({c.asked.center.latitude + c.asked.span.latitudeDelta / 2,
                                                        c.asked.center.longitude - c.asked.span.longitudeDelta / 2});
            auto bottomRight = viewport.pointForCoordinate({c.asked.center.latitude - c.asked.span.latitudeDelta / 2,
                                                            c.asked.center.longitude + c.asked.span.longitudeDelta / 2});
            // Point y grows downwards, so both differences are positive when the corners are the
            // right way round.
            double width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
            EXPECT_LE(width, c.size.width + 1e-6) << c.what;
            EXPECT_LE(height, c.size.height + 1e-6) << c.what;
            EXPECT_TRUE(std::fabs(width - c.size.width) < 1e-6 || std::fabs(height - c.size.height) < 1e-6) << c.what;
        }
        if (c.expectedLatitudeDelta >= 0) {
            // Latitude gets a looser tolerance than longitude (2% against 0.2%), because degrees
            // of latitude are not evenly spaced in the projection and a tall span drifts from the
            // simple estimate.
            EXPECT_NEAR(fitted.span.latitudeDelta, c.expectedLatitudeDelta, 0.02 * c.expectedLatitudeDelta + 1e-9)
                << c.what;
        }
        if (c.expectedLongitudeDelta >= 0) {
            EXPECT_NEAR(fitted.span.longitudeDelta, c.expectedLongitudeDelta, 0.002 * c.expectedLongitudeDelta)
                << c.what;
        }
        // These checks apply to the whole table, including the NAN and oversized requests, which
        // must still end in a usable viewport.
        EXPECT_TRUE(std::isfinite(fitted.span.latitudeDelta) && std::isfinite(fitted.span.longitudeDelta)) << c.what;
        EXPECT_TRUE(fitted.center.isValid()) << c.what;
        EXPECT_GE(viewport.zoom(), 0) << c.what;
        EXPECT_LE(viewport.zoom(), MapViewport::kMaxZoom) << c.what;
        // Fitting the fitted region again hardly moves (its height is not centred in the projection).
        auto again = MapViewport::fitting(fitted, c.size);
        EXPECT_NEAR(again.zoom(), viewport.zoom(), 1e-3) << c.what;
    }
}

TEST(MapViewport, ConvertsCoordinatesToPointsAndBack) {
    // 256 * 2^2 = 1024 points of world; the view is 320 x 480 around (0, 0).
    MapViewport viewport({0, 0}, 2, {320, 480});
    // Longitude is linear: 90 degrees is a quarter of 1024, or 256 points. Latitude follows the
    // Mercator formula, with kMaxLatitude half a world (512 points) from the equator. The
    // atan(sinh(pi / 4)) row is the latitude whose projected height is a quarter of that, 128
    // points.
    struct Case {
        Coordinate coordinate;
        gfx::Point point;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {160, 240}},
        {{0, 90}, {160 + 256, 240}},
        {{0, -180}, {160 - 512, 240}},
        {{geo::Degrees(MapViewport::kMaxLatitude), 0}, {160, 240 - 512}},
        {{-MapViewport::kMaxLatitude, 45}, {160 + 128, 240 + 512}},
        {{std::atan(std::sinh(M_PI / 4)) * 180 / M_PI, 0}, {160, 240 - 128}},
    };
    for (const auto& c : cases) {
        auto point = viewport.pointForCoordinate(c.coordinate);
        EXPECT_NEAR(point.x, c.point.x, 1e-6) << c.coordinate.latitude << "," << c.coordinate.longitude;
        EXPECT_NEAR(point.y, c.point.y, 1e-6) << c.coordinate.latitude << "," << c.coordinate.longitude;
        auto back = viewport.coordinateForPoint(c.point);
        EXPECT_NEAR(back.latitude, c.coordinate.latitude, 1e-9);
        // Compares longitudes modulo a full turn, as -180 and 180 are the same meridian. A
        // difference of 360 gives fmod(900, 360) - 180 = 0, and a difference of 0 gives fmod(540,
        // 360) - 180 = 0.
        EXPECT_NEAR(std::fmod(back.longitude - c.coordinate.longitude + 540, 360) - 180, 0, 1e-9);
    }

    // Near the date line a coordinate on the other side is drawn the near way round.
    MapViewport dateLine({0, 179}, 10, {320, 480});
    // At zoom 10 the world is 256 * 1024 = 262'144 points wide, so two degrees are about 1456
    // points to the right of the centre. Going the long way round would put the point far to the
    // left.
    EXPECT_NEAR(dateLine.pointForCoordinate({0, -179}).x, 160 + 2.0 / 360 * 256 * 1024, 1e-6);
    EXPECT_NEAR(dateLine.coordinateForPoint({160 + 2.0 / 360 * 256 * 1024, 240}).longitude, -179, 1e-9);
}

TEST(MapViewport, PanAndPinchKeepTheTouchedCoordinateUnderTheFinger) {
    MapViewport viewport({59.91, 10.75}, 12, {320, 480});
    Coordinate touched = viewport.coordinateForPoint({100, 100});
    // The content follows the finger: what was at (100, 100) has to appear at (130, 60).
    viewport.panBy(30, -40);
    auto moved = viewport.pointForCoordinate(touched);
    EXPECT_NEAR(moved.x, 130, 1e-6);
    EXPECT_NEAR(moved.y, 60, 1e-6);

    Coordinate anchor = viewport.coordinateForPoint({200, 300});
    double before = viewport.region().span.longitudeDelta;
    // The argument is a scale factor, not a number of zoom levels, so 2 halves the visible span.
    // The anchor is read after the pan and before the zoom, because it must name what lies under
    // (200, 300) at that moment.
    viewport.zoomBy(2, {200, 300});
    EXPECT_NEAR(viewport.region().span.longitudeDelta, before / 2, 1e-9);
    auto still = viewport.pointForCoordinate(anchor);
    EXPECT_NEAR(still.x, 200, 1e-6);
    EXPECT_NEAR(still.y, 300, 1e-6);

    // Taken literally, this factor would lower the zoom by about 30 levels, so the lower limit
    // must catch it. A factor of 0 or NAN has no finite logarithm and must not leak into the zoom.
    viewport.zoomBy(1e-9, {0, 0});
    EXPECT_GE(viewport.zoom(), 0);
    EXPECT_LE(viewport.region().span.longitudeDelta, 360);
    viewport.zoomBy(0, {0, 0});
    viewport.zoomBy(NAN, {0, 0});
    EXPECT_TRUE(std::isfinite(viewport.zoom()));
}

}  // namespace
