/*
 * The limits themselves pass; NaN, infinities and kInvalidCoordinate do not.
 */
#include "geo/Coordinate.h"

#include <cmath>

namespace geo {

bool Coordinate::isValid() const {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
           std::fabs(longitude) <= 180.0;
}

}  // namespace geo
