/*
 * Converts metres to degrees on the same sphere that distanceBetween uses.
 */
#include "geo/CoordinateRegion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geo/Distance.h"

namespace geo {

CoordinateRegion CoordinateRegion::withDistance(Coordinate center, Meters latitudinalMeters,
                                                Meters longitudinalMeters) {
    const double metersPerDegree = kEarthRadius * std::numbers::pi / 180.0;
    double cosine = std::cos(center.latitude * std::numbers::pi / 180.0);
    CoordinateSpan span;
    span.latitudeDelta = std::min(180.0, latitudinalMeters / metersPerDegree);
    // Meridians converge towards the poles: at latitude 60 the cosine is 0.5, so about 111,195 m
    // span two degrees. At a pole the division would blow up, hence the full circle.
    span.longitudeDelta = cosine > 1e-9 ? std::min(360.0, longitudinalMeters / (metersPerDegree * cosine)) : 360.0;
    return {center, span};
}

}  // namespace geo
