#pragma once

namespace geo {

using Degrees = double;
using Meters = double;

// A point on the earth in degrees (WGS 84).
struct Coordinate {
    Degrees latitude = 0;
    Degrees longitude = 0;

    // Latitude within ±90 and longitude within ±180, both finite.
    bool isValid() const;
    bool operator==(const Coordinate&) const = default;
};

// What a position that is not known yet holds.
inline constexpr Coordinate kInvalidCoordinate{-180.0, -180.0};

}  // namespace geo
