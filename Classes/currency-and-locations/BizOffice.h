#pragma once

#include <memory>
#include <vector>

#include "APBank.h"
#include "APMiniBank.h"
#include "APOffice.h"
#include "APPost.h"
#include "VuzoRed/APLocation.h"

// Store operations on the offices of the older locator lists. New offices go into the
// calling thread's context.
class BizOffice {
public:
    using Offices = std::vector<std::shared_ptr<APOffice>>;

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
