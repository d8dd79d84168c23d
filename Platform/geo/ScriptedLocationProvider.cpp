/*
 * Schedules all the steps of a script at once, each on its own main run loop timer measured from
 * start(). The timers are kept so that stop() can cancel them.
 */
#include "geo/ScriptedLocationProvider.h"

namespace geo {

ScriptedLocationProvider::ScriptedLocationProvider(std::vector<Step> script) : script_(std::move(script)) {}

void ScriptedLocationProvider::start(UpdateHandler onUpdate, FailureHandler onFailure) {
    // Without this a second start() would play the script twice over.
    stop();
    ++startCount_;
    for (const auto& step : script_) {
        // The event and handlers are copied, so a timer does not point into script_.
        timers_.push_back(core::RunLoop::main().schedule(step.delay, [event = step.event, onUpdate, onFailure] {
            if (const auto* fix = std::get_if<Fix>(&event)) {
                Location location;
                location.coordinate = fix->coordinate;
                location.horizontalAccuracy = fix->accuracy;
                location.timestamp = core::Date::now();
                onUpdate(location);
            } else {
                onFailure(std::get<core::Error>(event));
            }
        }));
    }
}

void ScriptedLocationProvider::stop() {
    for (const auto& timer : timers_) timer->cancel();
    timers_.clear();
}

}  // namespace geo
