#pragma once

#include <memory>
#include <vector>

#include "APBank.h"
#include "APMiniBank.h"
#include "APOffice.h"
#include "APPost.h"
#include "VuzoRed/APLocation.h"
#include "geo/CoordinateRegion.h"

// Store operations on the offices of the older locator lists (new offices go into the
// calling thread's context), and the map's last region and view type in the user defaults.
class BizOffice {
public:
    using Offices = std::vector<std::shared_ptr<APOffice>>;

    static constexpr const char* kRegionLatitudeKey = "region.latitude";
    static constexpr const char* kRegionLongitudeKey = "region.longitude";
    static constexpr const char* kRegionLatitudeDeltaKey = "region.latitudeDelta";
    static constexpr const char* kRegionLongitudeDeltaKey = "region.longitudeDelta";
    static constexpr const char* kMapTypeKey = "mapTypeKey";

    // The saved region, each value in single precision; a value never saved reads as 0.
    static geo::CoordinateRegion mapViewRegion();
    // Narrows each value to a float, saves and flushes at once.
    static void saveMapViewRegion(const geo::CoordinateRegion& region);
    static void saveMapType(int mapType);
    static int mapType();

    // A new office of the kind inserted into the calling thread's context; none without a store.
    static std::shared_ptr<APBank> bank();
    static std::shared_ptr<APMiniBank> miniBank();
    static std::shared_ptr<APPost> post();

    // The offices that have a position, by name.
    static Offices officesInDatabase();
    // The offices at exactly the office's latitude and longitude (the office itself included).
    static Offices officesWithMatchingCoordsAs(const APOffice& office);

    // Great-circle kilometres from the office to userLocationCoordinate().
    float distanceFromUserLocationToOffice(const APOffice& office) const;
    // Keeps the coordinate, sets every office's distance from it and answers the offices
    // nearest first (equal distances keep their order).
    Offices sortArrayOfOffices(const Offices& offices, APLocation::Coordinate coordinate);

    APLocation::Coordinate userLocationCoordinate() const { return userLocationCoordinate_; }

private:
    APLocation::Coordinate userLocationCoordinate_;
};
