#pragma once

#include <deque>
#include <vector>

#include "core/RunLoop.h"
#include "geo/ReverseGeocodingProvider.h"

namespace geo {

// Answers look-ups from a queue of scripted results, each after its delay on the main
// run loop's timers. With the queue empty a look-up fails with "no result".
class ScriptedGeocodingProvider : public ReverseGeocodingProvider {
public:
    struct Answer {
        Result result;
        core::TimeInterval delay = 0;
    };

    void enqueue(Placemark placemark, core::TimeInterval delay = 0);
    void enqueue(core::Error error, core::TimeInterval delay = 0);

    std::shared_ptr<GeocodingTask> reverseGeocode(Coordinate coordinate, Completion completion) override;

    const std::vector<Coordinate>& requested() const { return requested_; }

private:
    std::deque<Answer> answers_;
    std::vector<Coordinate> requested_;
};

}  // namespace geo
