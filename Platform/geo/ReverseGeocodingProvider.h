#pragma once

#include <memory>

#include "core/CompletionHandler.h"
#include "core/Result.h"
#include "geo/Placemark.h"

namespace geo {

// One running look-up. After cancel() its completion is dropped uncalled.
class GeocodingTask {
public:
    virtual ~GeocodingTask() = default;
    virtual void cancel() = 0;
};

// Finds the address of a coordinate. Used on the main thread; the completion runs once on
// the main run loop, never inside reverseGeocode(), with a placemark or an error.
class ReverseGeocodingProvider {
public:
    using Result = core::Result<Placemark>;
    using Completion = core::CompletionHandler<void(const Result&)>;

    virtual ~ReverseGeocodingProvider() = default;
    virtual std::shared_ptr<GeocodingTask> reverseGeocode(Coordinate coordinate, Completion completion) = 0;
};

}  // namespace geo
