/*
 * Converts between coordinates and view points by way of a unit square, in which x runs east from
 * -180° and y runs south from the northern edge. A point's offset from the middle of the view,
 * divided by the world's size in points, is its offset from the centre in that square. Panning and
 * zooming are built on these two conversions and end in setCenter() and setZoom(), which keep the
 * stored centre and zoom finite and in range.
 */
#include "geo/MapViewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geo {

namespace {

constexpr double kPi = std::numbers::pi;

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// Brings a longitude into [-180, 180): 190 gives fmod(370, 360) = 10 and so -170, while 180 itself
// becomes -180. fmod keeps the sign of its input, so -190 first gives -10 and needs the extra turn
// to reach 170.
Degrees wrapLongitude(Degrees longitude) {
    longitude = finiteOr(longitude, 0);
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    return wrapped - 180.0;
}

Coordinate clamped(Coordinate coordinate) {
    return {std::clamp(finiteOr(coordinate.latitude, 0), -MapViewport::kMaxLatitude, MapViewport::kMaxLatitude),
            wrapLongitude(coordinate.longitude)};
}

}  // namespace

// The size is set first, because setZoom() takes its lower limit from the width.
MapViewport::MapViewport(Coordinate center, double zoom, gfx::Size size) : size_(size) {
    setCenter(center);
    setZoom(zoom);
}

double MapViewport::projectLongitude(Degrees longitude) { return (longitude + 180.0) / 360.0; }

// The equator gives 0.5 and the northern limit about 0. Without the clamp the result would run off
// to infinity towards the poles.
double MapViewport::projectLatitude(Degrees latitude) {
    double radians = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * kPi / 180.0;
    return (1.0 - std::log(std::tan(radians) + 1.0 / std::cos(radians)) / kPi) / 2.0;
}

Degrees MapViewport::longitudeForX(double x) { return x * 360.0 - 180.0; }

Degrees MapViewport::latitudeForY(double y) {
    double n = kPi * (1.0 - 2.0 * std::clamp(y, 0.0, 1.0));
    return std::atan(std::sinh(n)) * 180.0 / kPi;
}

double MapViewport::worldSize() const { return kTileSize * std::exp2(zoom_); }

// A view 1024 points wide needs at least zoom 2, as 256 * 2^2 = 1024. A width below 1 counts as 1,
// which keeps the logarithm finite.
double MapViewport::minimumZoom() const {
    // The world is never narrower than the view.
    return std::max(0.0, std::log2(std::max(size_.width, 1.0) / kTileSize));
}

void MapViewport::setCenter(Coordinate center) { center_ = clamped(center); }

void MapViewport::setZoom(double zoom) { zoom_ = std::clamp(finiteOr(zoom, 0), minimumZoom(), kMaxZoom); }

void MapViewport::setSize(gfx::Size size) {
    size_ = size;
    // A wider view may have a higher minimum zoom, so the present zoom is clamped again.
    setZoom(zoom_);
}

MapViewport MapViewport::fitting(const CoordinateRegion& region, gfx::Size size) {
    Coordinate center = clamped(region.center);
    double latitudeDelta = std::clamp(finiteOr(std::fabs(region.span.latitudeDelta), 0), 0.0, 180.0);
    double longitudeDelta = std::clamp(finiteOr(std::fabs(region.span.longitudeDelta), 0), 0.0, 360.0);

    // Starts at the closest zoom and lets each axis lower it; an axis with no span or no size sets
    // no limit.
    double zoom = kMaxZoom;
    if (longitudeDelta > 0 && size.width > 0) {
        // A span of 90° in 512 points gives log2(512 * 4 / 256) = 3: the world is then 2048 points
        // wide and a quarter of it fills the view.
        zoom = std::min(zoom, std::log2(size.width * 360.0 / longitudeDelta / kTileSize));
    }
    double top = projectLatitude(center.latitude + latitudeDelta / 2);
    double bottom = projectLatitude(center.latitude - latitudeDelta / 2);
    if (bottom - top > 0 && size.height > 0) {
        zoom = std::min(zoom, std::log2(size.height / (bottom - top) / kTileSize));
    }
    return MapViewport(center, zoom, size);
}

CoordinateRegion MapViewport::region() const {
    double world = worldSize();
    double centerY = projectLatitude(center_.latitude);
    // latitudeForY() clamps y, so a view taller than the world reports the world's edges.
    double top = latitudeForY(centerY - size_.height / 2 / world);
    double bottom = latitudeForY(centerY + size_.height / 2 / world);
    return {center_, {top - bottom, std::min(360.0, size_.width / world * 360.0)}};
}

gfx::Point MapViewport::pointForCoordinate(Coordinate coordinate) const {
    double world = worldSize();
    double dx = projectLongitude(coordinate.longitude) - projectLongitude(center_.longitude);
    // From a centre at 170° to -170° the plain difference is about -0.944; adding the whole turn
    // gives 0.056, which is 20° eastwards across the date line.
    dx -= std::floor(dx + 0.5);  // the nearer way round
    double dy = projectLatitude(coordinate.latitude) - projectLatitude(center_.latitude);
    return {size_.width / 2 + dx * world, size_.height / 2 + dy * world};
}

Coordinate MapViewport::coordinateForPoint(gfx::Point point) const {
    double world = worldSize();
    double x = projectLongitude(center_.longitude) + (point.x - size_.width / 2) / world;
    double y = projectLatitude(center_.latitude) + (point.y - size_.height / 2) / world;
    return {latitudeForY(y), wrapLongitude(longitudeForX(x))};
}

void MapViewport::panBy(double dx, double dy) {
    // Dragging right by 10 makes the coordinate 10 points left of the middle the new centre.
    setCenter(coordinateForPoint({size_.width / 2 - dx, size_.height / 2 - dy}));
}

void MapViewport::zoomBy(double scale, gfx::Point anchor) {
    // Written as a negation so that NaN is turned away too.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    // This must be read before the zoom changes, as the same point means another coordinate
    // afterwards.
    Coordinate anchored = coordinateForPoint(anchor);
    setZoom(zoom_ + std::log2(scale));
    // Put the anchored coordinate back under the anchor.
    gfx::Point moved = pointForCoordinate(anchored);
    panBy(anchor.x - moved.x, anchor.y - moved.y);
}

}  // namespace geo
