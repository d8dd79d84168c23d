#pragma once

#include <memory>
#include <optional>

#include "assistance/BizLocationDelegate.h"
#include "core/Date.h"
#include "core/RunLoop.h"
#include "geo/LocationManager.h"
#include "geo/LocationManagerDelegate.h"

// One search for the phone's position, given up after a time-out. A fix counts only when it
// was taken after the search started (a cached one is older) and is at least as exact as the
// desired accuracy; the search waits for such a fix until it times out. Main thread only.
class BizLocation : public geo::LocationManagerDelegate, public std::enable_shared_from_this<BizLocation> {
public:
    static constexpr core::TimeInterval kDefaultTimeout = 20;
    // How far a fix may be stamped before the search started, for clocks that disagree a little.
    static constexpr core::TimeInterval kFixClockTolerance = 2;

    static std::shared_ptr<BizLocation> sharedInstance();
    static std::shared_ptr<BizLocation> initWithDelegate(const std::shared_ptr<BizLocationDelegate>& delegate);
    ~BizLocation() override;
    BizLocation(const BizLocation&) = delete;
    BizLocation& operator=(const BizLocation&) = delete;

    std::shared_ptr<BizLocationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<BizLocationDelegate>& delegate) { delegate_ = delegate; }
    // 0 means the default of 20 seconds.
    float secondsToTimeoutForLocationSearch() const { return secondsToTimeout_; }
    void setSecondsToTimeoutForLocationSearch(float seconds) { secondsToTimeout_ = seconds; }
    geo::Meters desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(geo::Meters accuracy) { desiredAccuracy_ = accuracy; }
    geo::Meters distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(geo::Meters distance) { distanceFilter_ = distance; }
    const std::optional<geo::Location>& currentLocation() const { return currentLocation_; }
    // Where the positions come from; the location manager's default otherwise. Set before the
    // manager is made.
    void setLocationProvider(std::shared_ptr<geo::LocationProvider> provider) { provider_ = std::move(provider); }

    // Made on first use with this object's accuracy and distance filter.
    const std::shared_ptr<geo::LocationManager>& locationManager();
    void createLocationManager();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    void didTimeoutLocationSearch();
    bool isSearching() const { return timeout_ != nullptr; }

    void locationManagerDidUpdateToLocationFromLocation(geo::LocationManager& manager, const geo::Location& location,
                                                        const std::optional<geo::Location>& previous) override;
    void locationManagerDidFailWithError(geo::LocationManager& manager, const core::Error& error) override;

    // Whether a fix may end a search begun at `searchStart` with that desired accuracy (0: any).
    static bool isFreshEnough(const geo::Location& fix, const core::Date& searchStart);
    static bool isExactEnough(const geo::Location& fix, geo::Meters desiredAccuracy);

private:
    BizLocation() = default;
    void endSearch();
    void report(int status);

    std::weak_ptr<BizLocationDelegate> delegate_;
    float secondsToTimeout_ = 0;
    geo::Meters desiredAccuracy_ = 0;
    geo::Meters distanceFilter_ = 0;
    std::optional<geo::Location> currentLocation_;
    std::shared_ptr<geo::LocationManager> locationManager_;
    std::shared_ptr<geo::LocationProvider> provider_;
    std::shared_ptr<core::Timer> timeout_;
    core::Date searchStart_;
};
