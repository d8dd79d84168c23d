/*
 * Settles a waiting look-up by finishing or cancelling it; both release the timer, whose closure
 * holds the task in turn.
 */
#include "geo/PendingGeocodingTask.h"

namespace geo {

void PendingGeocodingTask::finish(const ReverseGeocodingProvider::Result& result) {
    timer_.reset();
    if (completion_) completion_(result);
}

void PendingGeocodingTask::cancel() {
    completion_.drop();
    if (auto timer = std::move(timer_)) timer->cancel();
}

}  // namespace geo
