#pragma once

#include "core/URL.h"
#include "geo/ReverseGeocodingProvider.h"

namespace geo {

// Reverse geocoding over HTTP against a reverse endpoint that takes "lat", "lon" and
// "format=jsonv2" and answers a JSON object with an "address" object (road,
// house_number, postcode, city/town/village, municipality/county, state, country,
// country_code) or an "error". Loads asynchronously; a reply that is slow ends with the
// time-out, one that is not such JSON (or larger than a megabyte) with a bad-reply error.
class HTTPGeocodingProvider : public ReverseGeocodingProvider {
public:
    static constexpr core::TimeInterval kDefaultTimeout = 15;
    static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;

    explicit HTTPGeocodingProvider(core::URL endpoint, core::TimeInterval timeout = kDefaultTimeout);

    std::shared_ptr<GeocodingTask> reverseGeocode(Coordinate coordinate, Completion completion) override;

    // The request URL for a coordinate.
    std::string requestURL(Coordinate coordinate) const;
    // The placemark in a reply body, or the error it stands for.
    static Result parseReply(std::string_view body, Coordinate requested);

private:
    core::URL endpoint_;
    core::TimeInterval timeout_;
};

}  // namespace geo
