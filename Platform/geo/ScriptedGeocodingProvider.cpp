#include "geo/ScriptedGeocodingProvider.h"

#include "geo/GeocodingError.h"

namespace geo {

namespace {

class TimerTask : public GeocodingTask {
public:
    explicit TimerTask(std::shared_ptr<core::Timer> timer) : timer_(std::move(timer)) {}
    void cancel() override { timer_->cancel(); }

private:
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace

void ScriptedGeocodingProvider::enqueue(Placemark placemark, core::TimeInterval delay) {
    answers_.push_back({Result{std::move(placemark), {}}, delay});
}

void ScriptedGeocodingProvider::enqueue(core::Error error, core::TimeInterval delay) {
    answers_.push_back({Result{std::nullopt, std::move(error)}, delay});
}

std::shared_ptr<GeocodingTask> ScriptedGeocodingProvider::reverseGeocode(Coordinate coordinate, Completion completion) {
    requested_.push_back(coordinate);
    Answer answer{Result{std::nullopt, GeocodingError::make(GeocodingError::NoResult)}, 0};
    if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    auto timer = core::RunLoop::main().schedule(answer.delay, [result = std::move(answer.result), completion] {
        completion(result);
    });
    return std::make_shared<TimerTask>(std::move(timer));
}

}  // namespace geo
