/*
 * Builds the error for a location failure code; a value outside the enum falls through to
 * LocationUnknown as well.
 */
#include "geo/LocationError.h"

namespace geo {

core::Error LocationError::make(Code code) {
    switch (code) {
    case Denied: return core::Error::make(kDomain, code, "Access to the location was denied.");
    case Network: return core::Error::make(kDomain, code, "The network could not be reached.");
    case LocationUnknown: break;
    }
    return core::Error::make(kDomain, LocationUnknown, "The location is not known.");
}

}  // namespace geo
