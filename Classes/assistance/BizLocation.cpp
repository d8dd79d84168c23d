/*
 * Runs one position search at a time and tells a delegate how it ended. Starting arms a timer on
 * the main run loop and then the location manager; an acceptable fix, an error or the timer ends
 * the search, whichever comes first. A set timeout_ also marks a running search, so each ending
 * checks it, clears it through endSearch and only then reports. Late events of an ended search are
 * therefore dropped.
 */
#include "assistance/BizLocation.h"

std::shared_ptr<BizLocation> BizLocation::sharedInstance() {
    static const std::shared_ptr<BizLocation> shared(new BizLocation());
    return shared;
}

std::shared_ptr<BizLocation> BizLocation::initWithDelegate(const std::shared_ptr<BizLocationDelegate>& delegate) {
    std::shared_ptr<BizLocation> location(new BizLocation());
    location->setDelegate(delegate);
    return location;
}

BizLocation::~BizLocation() {
    if (timeout_) timeout_->cancel();
    currentLocation_.reset();
    if (locationManager_) {
        locationManager_->stopUpdatingLocation();
        locationManager_->setDelegate({});
    }
}

const std::shared_ptr<geo::LocationManager>& BizLocation::locationManager() {
    if (!locationManager_) createLocationManager();
    return locationManager_;
}

// The settings are copied once here, so later changes to accuracy, filter or provider do not reach
// a manager already made.
void BizLocation::createLocationManager() {
    locationManager_ = geo::LocationManager::create();
    locationManager_->setDesiredAccuracy(desiredAccuracy_);
    locationManager_->setDistanceFilter(distanceFilter_);
    if (provider_) locationManager_->setProvider(provider_);
    locationManager_->setDelegate(weak_from_this());
}

// Starting during a search replaces its timer and start time. The timer is set before the manager
// starts, so a fix delivered during the start is not ignored.
void BizLocation::startUpdatingLocation() {
    if (timeout_) timeout_->cancel();
    searchStart_ = core::Date::now();
    const core::TimeInterval seconds = secondsToTimeout_ > 0 ? secondsToTimeout_ : kDefaultTimeout;
    timeout_ = core::RunLoop::main().schedule(seconds, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->didTimeoutLocationSearch();
    });
    locationManager()->startUpdatingLocation();
}

void BizLocation::stopUpdatingLocation() {
    if (timeout_) timeout_->cancel();
    timeout_.reset();
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

void BizLocation::endSearch() { stopUpdatingLocation(); }

void BizLocation::report(int status) {
    if (auto delegate = delegate_.lock()) delegate->locationManagerDidUpdateLocationWithStatus(*locationManager(), status);
}

bool BizLocation::isFreshEnough(const geo::Location& fix, const core::Date& searchStart) {
    // With a tolerance of 2, a fix stamped 1.5 seconds before the start passes and one stamped 3
    // seconds before is refused.
    return fix.timestamp.timeIntervalSince(searchStart) >= -kFixClockTolerance;
}

bool BizLocation::isExactEnough(const geo::Location& fix, geo::Meters desiredAccuracy) {
    // A negative accuracy is refused even when the desired accuracy is 0, which otherwise accepts
    // anything.
    if (fix.horizontalAccuracy < 0) return false;
    return desiredAccuracy <= 0 || fix.horizontalAccuracy <= desiredAccuracy;
}

void BizLocation::locationManagerDidUpdateToLocationFromLocation(geo::LocationManager& manager,
                                                                 const geo::Location& location,
                                                                 const std::optional<geo::Location>& previous) {
    // A stale or inexact fix is skipped and the search goes on.
    if (!timeout_ || !isFreshEnough(location, searchStart_) || !isExactEnough(location, desiredAccuracy_)) return;
    endSearch();
    currentLocation_ = location;
    // The delegate may drop its last reference to this object during the report, so one is held
    // until the method returns.
    auto keep = shared_from_this();
    report(BizLocationDelegate::StatusFound);
    if (auto delegate = delegate_.lock(); delegate && delegate->implementsDidUpdateToLocationFromLocation())
        delegate->locationManagerDidUpdateToLocationFromLocation(manager, location, previous);
}

void BizLocation::locationManagerDidFailWithError(geo::LocationManager& manager, const core::Error& error) {
    if (!timeout_) return;
    endSearch();
    auto keep = shared_from_this();
    report(BizLocationDelegate::StatusFailed);
    if (auto delegate = delegate_.lock(); delegate && delegate->implementsDidFailWithError())
        delegate->locationManagerDidFailWithError(manager, error);
}

void BizLocation::didTimeoutLocationSearch() {
    if (!timeout_) return;
    endSearch();
    auto keep = shared_from_this();
    report(BizLocationDelegate::StatusTimedOut);
}
