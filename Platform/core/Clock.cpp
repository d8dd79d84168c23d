/*
 * Supplies the current time from a replaceable shared clock, either the system's or one moved by
 * hand. With a manual clock, threads block in sleepUntil until another thread moves the time past
 * their due point. Moving it through advance also fires the main run loop's timers in due order,
 * provided that clock is the shared one. setNow only changes the time and wakes sleepers.
 */
#include "core/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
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
    // Holds the old clock past the locked block, since a destructor that asked for the shared
    // clock would deadlock under the lock.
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

std::optional<std::chrono::nanoseconds> RealClock::realTimeUntil(TimeInterval due) const {
    using namespace std::chrono;
    // Based on the wall clock and computed once, so setting the system time during a sleep does
    // not change how long it lasts.
    const TimeInterval seconds = due - now();
    if (seconds <= 0) return nanoseconds::zero();
    return duration_cast<nanoseconds>(duration<double>(seconds));
}

void RealClock::sleepUntil(TimeInterval due) const {
    if (auto wait = realTimeUntil(due); wait && wait->count() > 0) std::this_thread::sleep_for(*wait);
}

// The time is atomic so that now() needs no lock; the mutex guards the sleepers and pairs with the
// condition variable.
struct ManualClock::State {
    std::atomic<TimeInterval> now;
    mutable std::mutex mutex;
    std::condition_variable moved;
    std::multiset<TimeInterval> sleepers;

    void set(TimeInterval time) {
        {
            // Changing the time under the lock keeps a sleeper from missing the wake-up between
            // testing its due time and starting to wait.
            std::lock_guard lock(mutex);
            now = time;
        }
        moved.notify_all();
    }
};

ManualClock::ManualClock(TimeInterval start) : state_(std::make_shared<State>()) { state_->now = start; }

TimeInterval ManualClock::now() const { return state_->now.load(); }

std::optional<std::chrono::nanoseconds> ManualClock::realTimeUntil(TimeInterval due) const {
    if (due <= now()) return std::chrono::nanoseconds::zero();
    // No amount of real waiting reaches this time; only moving the clock does.
    return std::nullopt;
}

void ManualClock::sleepUntil(TimeInterval due) const {
    // advance belongs to the main thread, so blocking that thread here would leave nobody to call
    // it.
    if (isMainThread()) {
        // The thread that drives the clock passes the time itself; nothing fires.
        if (now() < due) state_->set(due);
        return;
    }
    std::unique_lock lock(state_->mutex);
    // A multiset, because several threads may wait for the same time; erasing by iterator removes
    // just this thread's entry.
    auto sleeper = state_->sleepers.insert(due);
    state_->moved.wait(lock, [&] { return state_->now.load() >= due; });
    state_->sleepers.erase(sleeper);
}

std::optional<TimeInterval> ManualClock::earliestSleeperDue() const {
    // A sleeper whose time has come stays listed until its thread has woken and removed itself, so
    // the answer may already lie in the past.
    std::lock_guard lock(state_->mutex);
    if (state_->sleepers.empty()) return std::nullopt;
    return *state_->sleepers.begin();
}

void ManualClock::setNow(TimeInterval time) { state_->set(time); }

void ManualClock::advance(TimeInterval seconds) {
    SOLVRA_ASSERT(seconds >= 0, "ManualClock::advance needs a non-negative interval");
    SOLVRA_ASSERT(isMainThread(), "ManualClock::advance must be called on the main thread");
    // Needed because a failed assertion returns when the mode is to record and continue.
    if (seconds < 0) return;
    const TimeInterval target = now() + seconds;
    if (Clock::shared().get() != this) {
        // Timers read the shared clock; an uninstalled manual clock only moves.
        state_->set(target);
        return;
    }
    RunLoop& loop = RunLoop::main();
    TimeInterval due = 0;
    // Step from one due time to the next, so that each timer sees the clock at its own
    // due time and timers scheduled while firing are picked up when they fall due.
    while (loop.nextTimerTime(due) && due <= target) {
        // The maximum keeps an overdue timer from turning the clock back. Advancing by 5 from 10
        // with timers due at 8 and 12 shows them 10 and 12, and the clock ends at 15.
        state_->set(std::max(now(), due));
        loop.fireDueTimers();
    }
    // Covers the rest of the interval after the last timer, or all of it when none was due.
    state_->set(target);
}

std::shared_ptr<ManualClock> ManualClock::install(TimeInterval start) {
    auto clock = std::make_shared<ManualClock>(start);
    Clock::setShared(clock);
    return clock;
}

}  // namespace core
