/*
 * Reports failure later from the main run loop rather than inside start(), so that stop() or
 * another start() can still cancel it through the shared flag.
 */
#include "geo/UnavailableLocationProvider.h"

#include "core/RunLoop.h"
#include "geo/LocationError.h"

namespace geo {

void UnavailableLocationProvider::start(UpdateHandler, FailureHandler onFailure) {
    stop();
    running_ = std::make_shared<bool>(true);
    // The weak pointer lets a provider destroyed before the callback runs cancel it too.
    core::dispatchMain([running = std::weak_ptr<bool>(running_), onFailure] {
        auto alive = running.lock();
        if (alive && *alive) onFailure(LocationError::make(LocationError::LocationUnknown));
    });
}

void UnavailableLocationProvider::stop() {
    if (running_) *running_ = false;
    running_.reset();
}

}  // namespace geo
