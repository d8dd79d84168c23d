#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "core/RunLoop.h"
#include "geo/LocationProvider.h"

namespace geo {

// Plays a script of fixes and errors on the main run loop's timers, each step at its
// delay after start(); a test advances the manual clock to play it. Silence is a gap
// between steps. Stopping cancels what has not played yet; starting again replays.
class ScriptedLocationProvider : public LocationProvider {
public:
    struct Fix {
        Coordinate coordinate;
        Meters accuracy = 10;
    };
    struct Step {
        core::TimeInterval delay = 0;  // seconds after start()
        std::variant<Fix, core::Error> event;
    };

    explicit ScriptedLocationProvider(std::vector<Step> script);
    ~ScriptedLocationProvider() override { stop(); }

    void start(UpdateHandler onUpdate, FailureHandler onFailure) override;
    void stop() override;

    int startCount() const { return startCount_; }
    bool isRunning() const { return !timers_.empty(); }

private:
    std::vector<Step> script_;
    std::vector<std::shared_ptr<core::Timer>> timers_;
    int startCount_ = 0;
};

}  // namespace geo
