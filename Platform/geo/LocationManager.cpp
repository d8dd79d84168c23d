/*
 * Holds a location provider back until the user has granted access, then passes its fixes and
 * failures to the delegate. startUpdatingLocation() leads to startProvider(), whose handlers lead
 * to deliver() and fail(); both drop whatever comes while updating_ is false. updating_ records
 * what the caller asked for and providerRunning_ whether the provider was started, so they differ
 * while a prompt is open or access is denied.
 */
#include "geo/LocationManager.h"

#include "geo/FixedLocationProvider.h"
#include "geo/LocationError.h"
#include "geo/UnavailableLocationProvider.h"

namespace geo {

std::shared_ptr<LocationManager> LocationManager::create() {
    return std::shared_ptr<LocationManager>(new LocationManager());
}

std::shared_ptr<LocationProvider> LocationManager::defaultProvider() {
    Meters accuracy = 10;
    if (auto coordinate = FixedLocationProvider::coordinateFromEnvironment(&accuracy)) {
        return std::make_shared<FixedLocationProvider>(*coordinate, accuracy);
    }
    return std::make_shared<UnavailableLocationProvider>();
}

LocationManager::~LocationManager() {
    if (provider_ && providerRunning_) provider_->stop();
}

void LocationManager::setProvider(std::shared_ptr<LocationProvider> provider) {
    bool wasUpdating = updating_;
    // The old provider has to be stopped while provider_ still points to it. A null replacement
    // makes startProvider() fall back to the default one.
    stopUpdatingLocation();
    provider_ = std::move(provider);
    if (wasUpdating) startUpdatingLocation();
}

void LocationManager::startUpdatingLocation() {
    if (updating_) return;
    updating_ = true;
    auto status = authorizationStatus();
    if (status == AuthorizationStatus::Authorized) {
        startProvider();
        return;
    }
    std::weak_ptr<LocationManager> weakSelf = weak_from_this();
    if (status == AuthorizationStatus::Denied) {
        // Deferred so that the delegate is not called from inside startUpdatingLocation();
        // updating_ is checked again because the caller may have stopped by then.
        core::dispatchMain([weakSelf] {
            if (auto self = weakSelf.lock(); self && self->updating_) {
                self->fail(LocationError::make(LocationError::Denied));
            }
        });
        return;
    }
    LocationAuthorization::request([weakSelf](bool granted) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) {
            delegate->locationManagerDidChangeAuthorizationStatus(*self, authorizationStatus());
        }
        if (!self->updating_) return;
        if (granted) {
            self->startProvider();
        } else {
            self->fail(LocationError::make(LocationError::Denied));
        }
    });
}

void LocationManager::startProvider() {
    if (!provider_) provider_ = defaultProvider();
    std::weak_ptr<LocationManager> weakSelf = weak_from_this();
    providerRunning_ = true;
    provider_->start(
        [weakSelf](const Location& location) {
            if (auto self = weakSelf.lock()) self->deliver(location);
        },
        [weakSelf](const core::Error& error) {
            if (auto self = weakSelf.lock()) self->fail(error);
        });
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
    if (provider_ && providerRunning_) provider_->stop();
    providerRunning_ = false;
}

void LocationManager::deliver(const Location& location) {
    if (!updating_) return;
    // With a filter of 50, a fix 30 m from location_ is dropped and location_ stays, so small
    // steps add up until one is 50 m away. The first fix has nothing to be compared with and
    // passes.
    if (location_ && distanceFilter_ > 0 && location.distanceFrom(*location_) < distanceFilter_) return;
    std::optional<Location> previous = location_;
    location_ = location;
    if (auto delegate = delegate_.lock()) delegate->locationManagerDidUpdateToLocationFromLocation(*this, location, previous);
}

void LocationManager::fail(const core::Error& error) {
    if (!updating_) return;
    if (auto delegate = delegate_.lock()) delegate->locationManagerDidFailWithError(*this, error);
}

}  // namespace geo
