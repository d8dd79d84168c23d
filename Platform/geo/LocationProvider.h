#pragma once

#include <functional>

#include "core/Error.h"
#include "geo/Location.h"

namespace geo {

// Where the location manager's positions come from. Used on the main thread; a provider
// calls back on the main run loop, never inside start().
class LocationProvider {
public:
    using UpdateHandler = std::function<void(const Location&)>;
    using FailureHandler = std::function<void(const core::Error&)>;

    virtual ~LocationProvider() = default;
    virtual void start(UpdateHandler onUpdate, FailureHandler onFailure) = 0;
    // After stop() no handler is called until the next start().
    virtual void stop() = 0;
};

}  // namespace geo
