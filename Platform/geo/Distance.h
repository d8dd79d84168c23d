#pragma once

#include "geo/Coordinate.h"

namespace geo {

// The mean earth radius the distance functions use.
inline constexpr Meters kEarthRadius = 6'371'008.8;

// The great-circle distance between two coordinates in metres (haversine formula).
Meters distanceBetween(Coordinate from, Coordinate to);

}  // namespace geo
