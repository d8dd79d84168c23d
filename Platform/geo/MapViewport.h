#pragma once

#include "geo/CoordinateRegion.h"
#include "gfx/Point.h"
#include "gfx/Size.h"

namespace geo {

// What part of the spherical-Mercator world a view of a given size shows: the centre
// coordinate and a zoom, where the whole world is 256 * 2^zoom points wide. Longitudes
// wrap; the world ends at about ±85.05° latitude.
class MapViewport {
public:
    static constexpr double kTileSize = 256;
    static constexpr double kMaxZoom = 20;
    static constexpr Degrees kMaxLatitude = 85.0511287798;

    MapViewport() = default;
    MapViewport(Coordinate center, double zoom, gfx::Size size);

    // The closest zoom at which the whole region shows, around the region's centre.
    static MapViewport fitting(const CoordinateRegion& region, gfx::Size size);

    Coordinate center() const { return center_; }
    double zoom() const { return zoom_; }
    gfx::Size size() const { return size_; }
    double worldSize() const;

    void setCenter(Coordinate center);
    void setZoom(double zoom);
    void setSize(gfx::Size size);

    // The area the view shows.
    CoordinateRegion region() const;

    // In view points, the origin at the top left.
    gfx::Point pointForCoordinate(Coordinate coordinate) const;
    Coordinate coordinateForPoint(gfx::Point point) const;

    // Moves the map with a drag by the given distance in points.
    void panBy(double dx, double dy);
    // Zooms by the scale (2 shows half the span) keeping the coordinate under the anchor point.
    void zoomBy(double scale, gfx::Point anchor);

    // The world's projection: longitude and latitude to [0, 1) x [0, 1], and back.
    static double projectLongitude(Degrees longitude);
    static double projectLatitude(Degrees latitude);
    static Degrees longitudeForX(double x);
    static Degrees latitudeForY(double y);

private:
    double minimumZoom() const;

    Coordinate center_{0, 0};
    double zoom_ = 0;
    gfx::Size size_{0, 0};
};

}  // namespace geo
