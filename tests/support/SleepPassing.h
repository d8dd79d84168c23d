#pragma once

#include <functional>
#include <memory>

#include "core/Clock.h"
#include "core/RunLoop.h"

namespace testsupport {

// Runs the main loop until `done` holds or `timeout` real seconds pass. While the shared clock
// is a manual one, a thread that sleeps on it (the rate list's start pause) has the clock
// advanced to its due time, as the real clock would pass it.
inline bool runPassingSleeps(const std::function<bool()>& done, double timeout) {
    const auto clock = std::dynamic_pointer_cast<core::ManualClock>(core::Clock::shared());
    return core::RunLoop::main().runUntil(
        [&] {
            if (clock)
                if (auto due = clock->earliestSleeperDue(); due && *due > clock->now()) clock->advance(*due - clock->now());
            return done();
        },
        timeout);
}

}  // namespace testsupport
