#pragma once

#include <functional>
#include <memory>

#include "core/Clock.h"

namespace core {

using Task = std::function<void()>;

// A timer or delayed call on the main run loop. Destroying the handle does not cancel;
// cancel() does, and a cancelled call never runs.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void cancel() = 0;
    virtual bool isValid() const = 0;
    virtual TimeInterval fireTime() const = 0;
};

// The main thread's run loop: one FIFO queue of tasks that any thread may post to,
// plus timers read from Clock::shared(). A posted task never runs inside the posting
// call: it runs on a later turn of the loop.
class RunLoop {
public:
    static RunLoop& main();

    // Marks the calling thread as the main thread. The first call to main() from a
    // thread that is not yet claimed does this implicitly.
    void claimCurrentThread();
    bool isCurrentThread() const;

    void post(Task task);
    // Blocks the calling thread until the task has run on the main thread. Tasks posted
    // with and without waiting keep one FIFO order. Called on the main thread it runs
    // the queue up to and including the task.
    void postAndWait(Task task);

    std::shared_ptr<Timer> schedule(TimeInterval delay, Task task);
    std::shared_ptr<Timer> scheduleRepeating(TimeInterval interval, Task task);

    // Runs tasks and due timers until the predicate holds or the timeout (real seconds)
    // passes; answers the predicate's last value.
    bool runUntil(const std::function<bool()>& predicate, TimeInterval timeoutSeconds);
    // Runs every task queued now and any they queue, and due timers, then returns.
    void runUntilIdle();
    // Runs until stop() is called.
    void run();
    void stop();

    // Runs due timers (used by ManualClock::advance).
    void fireDueTimers();
    // The earliest pending timer's fire time, if any.
    bool nextTimerTime(TimeInterval& when) const;

    // Drops every queued task and timer (between tests).
    void reset();

    ~RunLoop();

private:
    RunLoop();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Posts to the main run loop.
void dispatchMain(Task task);
void dispatchMainSync(Task task);
std::shared_ptr<Timer> dispatchMainAfter(TimeInterval delay, Task task);
// Runs the task on a small shared pool of background threads.
void dispatchGlobal(Task task);

bool isMainThread();

}  // namespace core
