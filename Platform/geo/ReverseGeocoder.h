#pragma once

#include <memory>
#include <optional>

#include "geo/Placemark.h"
#include "geo/ReverseGeocoderDelegate.h"
#include "geo/ReverseGeocodingProvider.h"

namespace geo {

// A one-shot look-up of the address of one coordinate. After cancel() the delegate hears
// nothing more.
class ReverseGeocoder : public std::enable_shared_from_this<ReverseGeocoder> {
public:
    static std::shared_ptr<ReverseGeocoder> create(Coordinate coordinate,
                                                   std::shared_ptr<ReverseGeocodingProvider> provider = nullptr);
    // The provider for SOLVRA_GEOCODER (the reverse endpoint's URL) when set, else one
    // that fails with "unavailable". Replaceable for the process.
    static std::shared_ptr<ReverseGeocodingProvider> defaultProvider();
    static void setDefaultProvider(std::shared_ptr<ReverseGeocodingProvider> provider);

    ~ReverseGeocoder();

    Coordinate coordinate() const { return coordinate_; }
    void setDelegate(std::weak_ptr<ReverseGeocoderDelegate> delegate) { delegate_ = std::move(delegate); }
    std::weak_ptr<ReverseGeocoderDelegate> delegate() const { return delegate_; }

    void start();
    void cancel();
    bool isQuerying() const { return task_ != nullptr; }
    const std::optional<Placemark>& placemark() const { return placemark_; }

private:
    ReverseGeocoder(Coordinate coordinate, std::shared_ptr<ReverseGeocodingProvider> provider);
    void finish(const ReverseGeocodingProvider::Result& result);

    Coordinate coordinate_;
    std::shared_ptr<ReverseGeocodingProvider> provider_;
    std::weak_ptr<ReverseGeocoderDelegate> delegate_;
    std::shared_ptr<GeocodingTask> task_;
    std::optional<Placemark> placemark_;
};

}  // namespace geo
