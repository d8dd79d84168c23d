#pragma once

#include <optional>
#include <string>

#include "loopback-server/Reply.h"

namespace demo {

// The reverse geocoder of the demo for the Oslo area: "/demo/geocoder/reverse?lat=..&lon=.."
// answers, in the JSON of the app's HTTP geocoding provider, the nearest of a few known
// addresses in and around Oslo, and "Unable to geocode" for a place outside the area.
class DemoGeocoder {
public:
    static constexpr const char* kPath = "/demo/geocoder/reverse";
    // The area answered: latitude and longitude bounds in degrees.
    static constexpr double kSouth = 59.6, kNorth = 60.2, kWest = 10.3, kEast = 11.2;

    // The app's SOLVRA_GEOCODER for a demo server on the port.
    static std::string endpoint(int port);
    // The reply for the query's "lat" and "lon" texts; 400 when they are no coordinate.
    static loopback::Reply reply(const std::optional<std::string>& latitude, const std::optional<std::string>& longitude);
};

}  // namespace demo
