#pragma once

#include <memory>

#include "geo/LocationProvider.h"

namespace geo {

// The provider when no position is set: each start fails with "location unknown".
class UnavailableLocationProvider : public LocationProvider {
public:
    void start(UpdateHandler onUpdate, FailureHandler onFailure) override;
    void stop() override;

private:
    std::shared_ptr<bool> running_;
};

}  // namespace geo
