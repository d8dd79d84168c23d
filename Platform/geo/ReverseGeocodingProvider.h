#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/Error.h"
#include "geo/Placemark.h"

namespace geo {

// One running look-up. After cancel() its completion is never called.
class GeocodingTask {
public:
    virtual ~GeocodingTask() = default;
    virtual void cancel() = 0;
};

// Finds the address of a coordinate. Used on the main thread; the completion runs on the
// main run loop, never inside reverseGeocode(), with a placemark or an error.
class ReverseGeocodingProvider {
public:
    struct Result {
        std::optional<Placemark> placemark;
        core::Error error;  // when there is no placemark
    };
    using Completion = std::function<void(const Result&)>;

    virtual ~ReverseGeocodingProvider() = default;
    virtual std::shared_ptr<GeocodingTask> reverseGeocode(Coordinate coordinate, Completion completion) = 0;
};

}  // namespace geo
