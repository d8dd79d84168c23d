/*
 * Receives the outcome of an address look-up, a placemark or an error; an implementer must handle
 * both, as neither has a default.
 */
#pragma once

#include "core/Error.h"
#include "geo/Placemark.h"

namespace geo {

class ReverseGeocoder;

class ReverseGeocoderDelegate {
public:
    virtual ~ReverseGeocoderDelegate() = default;
    virtual void reverseGeocoderDidFindPlacemark(ReverseGeocoder& geocoder, const Placemark& placemark) = 0;
    virtual void reverseGeocoderDidFailWithError(ReverseGeocoder& geocoder, const core::Error& error) = 0;
};

}  // namespace geo
