/*
 * Compares positions only; altitude and accuracy play no part.
 */
#include "geo/Location.h"

#include "geo/Distance.h"

namespace geo {

Meters Location::distanceFrom(const Location& other) const { return distanceBetween(coordinate, other.coordinate); }

}  // namespace geo
