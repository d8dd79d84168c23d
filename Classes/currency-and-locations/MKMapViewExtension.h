#pragma once

#include "geo/MapView.h"

// Moves a map to its user; the roadside-assistance map uses these as well.
class MKMapViewExtension {
public:
    static constexpr float kUserRegionSpan = 0.07f;

    // NO without a known position. With a position whose latitude and longitude are both
    // non-zero, zooms to a 0.07-degree region around it (animated); otherwise tells the user
    // no position was found. YES in both cases.
    static bool panToUserRegion(geo::MapView& map);
    // NO without a known position; otherwise centres on it, animated, keeping the zoom.
    static bool panToUserCenter(geo::MapView& map);
    static void showLocationServiceNotEnabledAlert();
};
