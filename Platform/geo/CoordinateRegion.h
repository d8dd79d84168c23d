#pragma once

#include "geo/Coordinate.h"
#include "geo/CoordinateSpan.h"

namespace geo {

// A map area: its centre and its span.
struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;

    // The area of the given north-south and east-west extent in metres around a centre.
    static CoordinateRegion withDistance(Coordinate center, Meters latitudinalMeters, Meters longitudinalMeters);

    bool operator==(const CoordinateRegion&) const = default;
};

}  // namespace geo
