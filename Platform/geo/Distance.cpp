/*
 * Computes distances on a sphere, ignoring height. The squared sines make a crossing of the 180
 * degree meridian come out right, from 179 to -179 as two degrees.
 */
#include "geo/Distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geo {

namespace {
double radians(Degrees degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

Meters distanceBetween(Coordinate from, Coordinate to) {
    double dLatitude = radians(to.latitude - from.latitude);
    double dLongitude = radians(to.longitude - from.longitude);
    double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
               std::cos(radians(from.latitude)) * std::cos(radians(to.latitude)) * std::sin(dLongitude / 2) *
                   std::sin(dLongitude / 2);
    // Rounding could push the value just past 1, where asin gives NaN.
    a = std::clamp(a, 0.0, 1.0);
    return 2 * kEarthRadius * std::asin(std::sqrt(a));
}

}  // namespace geo
