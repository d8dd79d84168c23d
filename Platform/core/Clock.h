#pragma once

#include <chrono>
#include <memory>
#include <optional>

namespace core {

// Seconds since 1 January 1970, UTC, as the platform's absolute times are.
using TimeInterval = double;

// The source of "now" for timers, delayed calls, animations, time-outs and due checks.
// The process uses the real clock; tests install a ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeInterval now() const = 0;
    // How long to wait, in real time, until the clock reads `due`: zero when it is due,
    // nullopt when waiting does not bring it (a manual clock moves only when advanced).
    virtual std::optional<std::chrono::nanoseconds> realTimeUntil(TimeInterval due) const = 0;
    // Blocks the calling thread until the clock reads `due`.
    virtual void sleepUntil(TimeInterval due) const = 0;

    static std::shared_ptr<Clock> shared();
    static void setShared(std::shared_ptr<Clock> clock);
};

class RealClock : public Clock {
public:
    TimeInterval now() const override;
    std::optional<std::chrono::nanoseconds> realTimeUntil(TimeInterval due) const override;
    void sleepUntil(TimeInterval due) const override;
};

// Time stands still until advanced. advance() fires the main run loop's timers and
// delayed calls that fall due, in due order, each with the clock set to its due time.
// Call it on the main thread. Another thread that sleeps on it wakes when the clock has been
// advanced to its due time; a sleep on the main thread sets the clock to the due time at once.
class ManualClock : public Clock {
public:
    explicit ManualClock(TimeInterval start = 1'700'000'000.0);
    TimeInterval now() const override;
    std::optional<std::chrono::nanoseconds> realTimeUntil(TimeInterval due) const override;
    void sleepUntil(TimeInterval due) const override;
    // The earliest due time a thread sleeps for, if one does.
    std::optional<TimeInterval> earliestSleeperDue() const;
    void advance(TimeInterval seconds);
    void setNow(TimeInterval time);  // moves without firing anything

    // Installs a fresh manual clock as the shared one and returns it.
    static std::shared_ptr<ManualClock> install(TimeInterval start = 1'700'000'000.0);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace core
