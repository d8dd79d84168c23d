#include "core/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

#include "core/Assert.h"
#include "core/RunLoop.h"

namespace core {

namespace {

std::mutex sharedClockMutex;

std::shared_ptr<Clock>& sharedClockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}

}  // namespace

std::shared_ptr<Clock> Clock::shared() {
    std::lock_guard lock(sharedClockMutex);
    return sharedClockSlot();
}

void Clock::setShared(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<RealClock>();
    std::shared_ptr<Clock> previous;
    {
        std::lock_guard lock(sharedClockMutex);
        previous = std::exchange(sharedClockSlot(), std::move(clock));
    }
    // previous is released outside the lock.
}

TimeInterval RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct ManualClock::State {
    std::atomic<TimeInterval> now;
};

ManualClock::ManualClock(TimeInterval start) : state_(std::make_shared<State>()) { state_->now = start; }

TimeInterval ManualClock::now() const { return state_->now.load(); }

void ManualClock::setNow(TimeInterval time) { state_->now = time; }

void ManualClock::advance(TimeInterval seconds) {
    SOLVRA_ASSERT(seconds >= 0, "ManualClock::advance needs a non-negative interval");
    SOLVRA_ASSERT(isMainThread(), "ManualClock::advance must be called on the main thread");
    if (seconds < 0) return;
    const TimeInterval target = now() + seconds;
    if (Clock::shared().get() != this) {
        // Timers read the shared clock; an uninstalled manual clock only moves.
        state_->now = target;
        return;
    }
    RunLoop& loop = RunLoop::main();
    TimeInterval due = 0;
    // Step from one due time to the next, so that each timer sees the clock at its own
    // due time and timers scheduled while firing are picked up when they fall due.
    while (loop.nextTimerTime(due) && due <= target) {
        state_->now = std::max(now(), due);
        loop.fireDueTimers();
    }
    state_->now = target;
}

std::shared_ptr<ManualClock> ManualClock::install(TimeInterval start) {
    auto clock = std::make_shared<ManualClock>(start);
    Clock::setShared(clock);
    return clock;
}

}  // namespace core
