#pragma once

#include "geo/Coordinate.h"

namespace geo {

// The height and width of a map area in degrees.
struct CoordinateSpan {
    Degrees latitudeDelta = 0;
    Degrees longitudeDelta = 0;
    bool operator==(const CoordinateSpan&) const = default;
};

}  // namespace geo
