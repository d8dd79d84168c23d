#pragma once

#include <optional>

#include "core/Error.h"
#include "geo/Location.h"

namespace geo {
class LocationManager;
}

// Hears how a position search of BizLocation ends. The status is 0 when a position was
// found, 1 when the search failed and 2 when it timed out; the two optional reports follow
// it and say whether they are answered.
class BizLocationDelegate {
public:
    enum Status { StatusFound = 0, StatusFailed = 1, StatusTimedOut = 2 };

    virtual ~BizLocationDelegate() = default;
    virtual void locationManagerDidUpdateLocationWithStatus(geo::LocationManager& manager, int status) = 0;
    virtual void locationManagerDidUpdateToLocationFromLocation(geo::LocationManager&, const geo::Location&,
                                                                const std::optional<geo::Location>&) {}
    virtual bool implementsDidUpdateToLocationFromLocation() const { return false; }
    virtual void locationManagerDidFailWithError(geo::LocationManager&, const core::Error&) {}
    virtual bool implementsDidFailWithError() const { return false; }
};
