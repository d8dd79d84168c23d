#pragma once

#include <memory>

#include "core/RunLoop.h"
#include "geo/ReverseGeocodingProvider.h"

namespace geo {

// A look-up whose answer waits on the main run loop (a posted task or a timer). The waiting
// closure holds the task and calls finish(); cancel() drops the completion uncalled and
// stops the timer.
class PendingGeocodingTask : public GeocodingTask {
public:
    explicit PendingGeocodingTask(ReverseGeocodingProvider::Completion completion)
        : completion_(std::move(completion)) {}

    void setTimer(std::shared_ptr<core::Timer> timer) { timer_ = std::move(timer); }
    // Calls the completion unless the look-up was cancelled.
    void finish(const ReverseGeocodingProvider::Result& result);
    void cancel() override;

private:
    ReverseGeocodingProvider::Completion completion_;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace geo
