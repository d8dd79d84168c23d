/*
 * Converts between degrees, kilometres and nautical miles, finds the distance and bearing between
 * two points, and writes coordinates and headings as text. The functions keep no state, so they
 * can be called in any order. Angles arrive in degrees and go through radians() before a cosine is
 * taken. The text uses Ø for east and V for west.
 */
#include "VuzoRed/APLocation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Format.h"

namespace {

double radians(double degrees) { return degrees / APLocation::kDegreesPerRadian; }

struct DegreesMinutesSeconds {
    int degrees;
    int minutes;
    int seconds;
};

// Truncates toward zero at each step and carries the remainder on: 59.9139 gives 59, then 0.9139 *
// 60 = 54.83 gives 54, then 0.83 * 60 gives 50. Below zero every part is negative until abs drops
// the sign, so the caller must show the hemisphere itself.
DegreesMinutesSeconds split(float value) {
    float whole = std::trunc(value);
    float minutes = (value - whole) * 60;
    float wholeMinutes = std::trunc(minutes);
    float seconds = (minutes - wholeMinutes) * 60;
    return {std::abs(static_cast<int>(whole)), std::abs(static_cast<int>(wholeMinutes)),
            std::abs(static_cast<int>(std::trunc(seconds)))};
}

}  // namespace

float APLocation::kilometersForLatitude(double degrees) {
    return static_cast<float>(degrees * kKilometersPerDegreeLatitude);
}

float APLocation::latitudeForKilometeres(double kilometers) {
    return static_cast<float>(kilometers / kKilometersPerDegreeLatitude);
}

// A degree of longitude shrinks with the cosine of the latitude: at 60° it is half of 111.325,
// about 55.66 km.
float APLocation::kilometersForLongitude(double degrees, double latitude) {
    return static_cast<float>(degrees * std::cos(radians(latitude)) * kKilometersPerDegreeLatitude);
}

float APLocation::longitudeForKilometers(double kilometers, double latitude) {
    return static_cast<float>(kilometers / (std::cos(radians(latitude)) * kKilometersPerDegreeLatitude));
}

bool APLocation::hasLocationCapabilities(const std::string& deviceModel) {
    return !deviceModel.empty() && deviceModel.find("iPod") == std::string::npos;
}

float APLocation::distanceFromCoordinate(Coordinate from, Coordinate to) {
    double phi1 = static_cast<float>(radians(from.latitude));
    double phi2 = static_cast<float>(radians(to.latitude));
    double deltaLambda = radians(to.longitude - from.longitude);
    // sin φ1 sin φ2 + cos φ1 cos φ2 cos Δλ, written so that equal points give exactly 1;
    // rounding can still carry it past ±1, where acos has no value.
    double cosine = std::cos(phi1 - phi2) - std::cos(phi1) * std::cos(phi2) * (1 - std::cos(deltaLambda));
    cosine = std::clamp(cosine, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * kEarthRadiusKilometers);
}

// Negating both differences and adding 180 moves the atan2 range from -180..180 to 0..360,
// clockwise from north: due north gives 0, east 90, south 180 and west 270.
float APLocation::angleFromCoordinate(Coordinate from, Coordinate to) {
    double deltaLatitude = static_cast<float>(to.latitude - from.latitude);
    double deltaLongitude = static_cast<float>(to.longitude - from.longitude);
    return static_cast<float>(std::atan2(-deltaLongitude, -deltaLatitude) * kDegreesPerRadian + 180);
}

std::string APLocation::dmsStringFromCoordinate(Coordinate coordinate) {
    float latitude = static_cast<float>(coordinate.latitude);
    float longitude = static_cast<float>(coordinate.longitude);
    DegreesMinutesSeconds lat = split(latitude);
    DegreesMinutesSeconds lon = split(longitude);
    return core::format("%@ %d° %d' %d\", %@ %d° %d' %d\"", latitude > 0 ? "N" : "S", lat.degrees, lat.minutes,
                        lat.seconds, longitude > 0 ? "Ø" : "V", lon.degrees, lon.minutes, lon.seconds);
}

std::optional<std::string> APLocation::headingStringFromDegree(float degrees) {
    // NaN needs its own test: it fails every comparison below and would come out as "NV".
    if (std::isnan(degrees) || degrees < 0 || degrees > 360) return std::nullopt;
    // Each name covers 45 degrees, with the upper bound included. North wraps around zero, so 350
    // and 10 are both "N", while 338 is still "NV".
    if (degrees <= 23 || degrees > 338) return "N";
    if (degrees <= 68) return "NØ";
    if (degrees <= 113) return "Ø";
    if (degrees <= 158) return "SØ";
    if (degrees <= 203) return "S";
    if (degrees <= 248) return "SV";
    if (degrees <= 293) return "V";
    return "NV";
}

float APLocation::nauticalMilesFromKm(double kilometers) {
    return static_cast<float>(kilometers / kKilometersPerNauticalMile);
}

float APLocation::kmFromNauticalMiles(double nauticalMiles) {
    return static_cast<float>(nauticalMiles * kKilometersPerNauticalMile);
}
