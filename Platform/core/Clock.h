#pragma once

#include <memory>

namespace core {

// Seconds since 1 January 1970, UTC, as the platform's absolute times are.
using TimeInterval = double;

// The source of "now" for timers, delayed calls, animations, time-outs and due checks.
// The process uses the real clock; tests install a ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeInterval now() const = 0;

    static std::shared_ptr<Clock> shared();
    static void setShared(std::shared_ptr<Clock> clock);
};

class RealClock : public Clock {
public:
    TimeInterval now() const override;
};

// Time stands still until advanced. advance() fires the main run loop's timers and
// delayed calls that fall due, in due order, each with the clock set to its due time.
// Call it on the main thread.
class ManualClock : public Clock {
public:
    explicit ManualClock(TimeInterval start = 1'700'000'000.0);
    TimeInterval now() const override;
    void advance(TimeInterval seconds);
    void setNow(TimeInterval time);  // moves without firing anything

    // Installs a fresh manual clock as the shared one and returns it.
    static std::shared_ptr<ManualClock> install(TimeInterval start = 1'700'000'000.0);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace core
