/*
 * Plays back prepared look-up answers in the order they were queued. Each request is recorded,
 * takes the front answer and delivers it from a main run loop timer through a
 * PendingGeocodingTask, so it can be cancelled while it waits.
 */
#include "geo/ScriptedGeocodingProvider.h"

#include "geo/GeocodingError.h"
#include "geo/PendingGeocodingTask.h"

namespace geo {

void ScriptedGeocodingProvider::enqueue(Placemark placemark, core::TimeInterval delay) {
    answers_.push_back({Result(std::move(placemark)), delay});
}

void ScriptedGeocodingProvider::enqueue(core::Error error, core::TimeInterval delay) {
    answers_.push_back({Result(std::move(error)), delay});
}

std::shared_ptr<GeocodingTask> ScriptedGeocodingProvider::reverseGeocode(Coordinate coordinate, Completion completion) {
    requested_.push_back(coordinate);
    // This stands when the queue is empty: "no result" with no delay.
    Answer answer{Result(GeocodingError::make(GeocodingError::NoResult)), 0};
    if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    auto task = std::make_shared<PendingGeocodingTask>(std::move(completion));
    // The closure owns the task and its result, so the answer still arrives if the caller drops
    // the returned task.
    task->setTimer(core::RunLoop::main().schedule(answer.delay, [task, result = std::move(answer.result)] {
        task->finish(result);
    }));
    return task;
}

}  // namespace geo
