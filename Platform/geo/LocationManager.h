#pragma once

#include <memory>
#include <optional>

#include "geo/Location.h"
#include "geo/LocationAuthorization.h"
#include "geo/LocationManagerDelegate.h"
#include "geo/LocationProvider.h"

namespace geo {

// Delivers position fixes from a provider to its delegate on the main run loop. Starting
// asks for permission first when the user has not answered yet.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    // Desired accuracies in metres.
    static constexpr Meters kAccuracyBest = -1;
    static constexpr Meters kAccuracyNearestTenMeters = 10;
    static constexpr Meters kAccuracyHundredMeters = 100;
    static constexpr Meters kAccuracyKilometer = 1000;
    static constexpr Meters kAccuracyThreeKilometers = 3000;
    static constexpr Meters kDistanceFilterNone = -1;

    static std::shared_ptr<LocationManager> create();
    // A fixed position from SOLVRA_FIXED_LOCATION when set, else a provider that fails.
    static std::shared_ptr<LocationProvider> defaultProvider();

    ~LocationManager();

    static AuthorizationStatus authorizationStatus() { return LocationAuthorization::status(); }
    static bool locationServicesEnabled() { return true; }

    std::weak_ptr<LocationManagerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    Meters desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(Meters accuracy) { desiredAccuracy_ = accuracy; }
    // An update closer than this to the last delivered one is not delivered.
    Meters distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(Meters distance) { distanceFilter_ = distance; }

    void setProvider(std::shared_ptr<LocationProvider> provider);

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }

    // The last delivered location.
    const std::optional<Location>& location() const { return location_; }

private:
    LocationManager() = default;
    void startProvider();
    void deliver(const Location& location);
    void fail(const core::Error& error);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    std::shared_ptr<LocationProvider> provider_;
    Meters desiredAccuracy_ = kAccuracyBest;
    Meters distanceFilter_ = kDistanceFilterNone;
    bool updating_ = false;
    bool providerRunning_ = false;
    std::optional<Location> location_;
};

}  // namespace geo
