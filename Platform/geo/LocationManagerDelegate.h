/*
 * Receives a location manager's fixes, failures and permission changes. Each handler has an empty
 * body, so a delegate overrides just those it needs; the manager holds it weakly, so something
 * else must own it.
 */
#pragma once

#include <optional>

#include "core/Error.h"
#include "geo/LocationAuthorization.h"
#include "geo/Location.h"

namespace geo {

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // The previous location is the one delivered before, if any.
    virtual void locationManagerDidUpdateToLocationFromLocation(LocationManager&, const Location&,
                                                                const std::optional<Location>&) {}
    virtual void locationManagerDidFailWithError(LocationManager&, const core::Error&) {}
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager&, AuthorizationStatus) {}
};

}  // namespace geo
