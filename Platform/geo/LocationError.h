#pragma once

#include "core/Error.h"

namespace geo {

// Errors of the location manager and its providers.
struct LocationError {
    static constexpr const char* kDomain = "geo.Location";
    enum Code : long { LocationUnknown = 0, Denied = 1, Network = 2 };

    static core::Error make(Code code);
};

}  // namespace geo
