#pragma once

#include <optional>
#include <string>

// Geographic helpers in degrees, with results in single precision.
class APLocation {
public:
    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
    };

    static constexpr double kKilometersPerDegreeLatitude = 111.325;
    static constexpr double kEarthRadiusKilometers = 6378.1;
    static constexpr double kKilometersPerNauticalMile = 1.852;
    static constexpr double kDegreesPerRadian = 57.29577951308232;

    static float kilometersForLatitude(double degrees);
    static float latitudeForKilometeres(double kilometers);
    static float kilometersForLongitude(double degrees, double latitude);
    static float longitudeForKilometers(double kilometers, double latitude);
    // False for a device whose model name contains "iPod" or that has no model name.
    static bool hasLocationCapabilities(const std::string& deviceModel);
    // Great-circle distance in km; a point's distance to itself is 0.
    static float distanceFromCoordinate(Coordinate from, Coordinate to);
    // Bearing in degrees from the first coordinate to the second.
    static float angleFromCoordinate(Coordinate from, Coordinate to);
    // "N 59° 54' 50", Ø 10° 45' 9"".
    static std::string dmsStringFromCoordinate(Coordinate coordinate);
    // The compass text of a heading; nullopt below 0 or above 360.
    static std::optional<std::string> headingStringFromDegree(float degrees);
    static float nauticalMilesFromKm(double kilometers);
    static float kmFromNauticalMiles(double nauticalMiles);
};
