/*
 * Gives geocoding failures one domain and numbered codes, so callers can tell them apart without
 * reading the message.
 */
#pragma once

#include <string>

#include "core/Error.h"

namespace geo {

// Errors of reverse geocoding.
struct GeocodingError {
    static constexpr const char* kDomain = "geo.Geocoding";
    enum Code : long { Unavailable = 1, Network = 2, NoResult = 3, BadReply = 4 };

    static core::Error make(Code code, const std::string& detail = {});
};

}  // namespace geo
