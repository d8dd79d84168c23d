#pragma once

#include "core/Date.h"
#include "geo/Coordinate.h"

namespace geo {

// A position fix: where, how exact (a negative accuracy means unknown) and when.
struct Location {
    Coordinate coordinate;
    Meters altitude = 0;
    Meters horizontalAccuracy = 0;
    Meters verticalAccuracy = -1;
    core::Date timestamp;

    Meters distanceFrom(const Location& other) const;
    bool operator==(const Location&) const = default;
};

}  // namespace geo
