/*
 * Runs posted tasks and timers on the thread that drives the loop, while other threads may post,
 * schedule and stop. Tasks wait in a queue and timers in a map sorted by fire time, both in a
 * LoopState guarded by its mutex. spin() fires due timers, runs a single task, and sleeps on the
 * condition variable when neither is left. Posting, scheduling and stopping bump a signal count
 * under the mutex and notify only a sleeping loop. Tasks and timer callbacks run with the mutex
 * released, so they may call back into the loop.
 */
#include "core/RunLoop.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "core/WorkerPool.h"

namespace core {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// runUntil re-checks its predicate at least this often, so that a predicate that
// turns true on another thread without a post is still noticed.
constexpr auto kPredicatePollSlice = std::chrono::milliseconds(10);
// A repeating timer never fires more often than this.
constexpr TimeInterval kMinimumRepeatInterval = 0.0001;

pid_t currentThreadId() {
    static thread_local const pid_t id = ::gettid();
    return id;
}

// Lets a thread wait until its posted task has run (or was dropped by reset).
class Completion {
public:
    void finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        // The queued item and the waiter each hold the Completion by shared_ptr, so it is still
        // alive here even if the waiter has already gone on.
        cv_.notify_all();
    }
    bool isDone() {
        std::lock_guard lock(mutex_);
        return done_;
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
};

struct QueuedTask {
    Task task;
    std::shared_ptr<Completion> completion;  // set for postAndWait
};

}  // namespace

class ScheduledTimer;

// Ordered by fire time, then by the order of scheduling.
using TimerKey = std::pair<TimeInterval, std::uint64_t>;

struct LoopState {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QueuedTask> queue;
    std::map<TimerKey, std::shared_ptr<ScheduledTimer>> timers;
    std::uint64_t nextSequence = 0;
    std::uint64_t signals = 0;  // bumped by every post, schedule and stop
    std::atomic<bool> stopRequested{false};
    // On Linux the first thread's id equals the process id, so that thread counts as the main one
    // until claimCurrentThread() names another.
    std::atomic<pid_t> mainThreadId{::getpid()};
    bool sleeping = false;                 // the loop waits on wake
    std::atomic<bool> hasTimers{false};    // lets a turn skip the timer check cheaply

    // Called with the mutex held; answers whether the loop must be woken.
    bool signal() {
        ++signals;
        return sleeping;
    }
    // Must follow each change to timers with the mutex still held; a stale false would make
    // fireDueTimers() skip due timers.
    void timersChanged() { hasTimers = !timers.empty(); }
};

// One scheduled callback. The loop's map keeps it alive, so dropping the pointer returned by
// schedule() does not cancel it. It refers back to the loop state weakly, which avoids a cycle and
// leaves cancel() nothing to remove once the loop is gone.
class ScheduledTimer : public Timer {
public:
    ScheduledTimer(std::weak_ptr<LoopState> loop, TimeInterval interval, Task task)
        : loop_(std::move(loop)), interval_(interval), task_(std::move(task)) {}

    void cancel() override {
        valid_ = false;
        auto loop = loop_.lock();
        if (!loop) return;
        // Declared outside the locked block so that, if this was the last reference, the timer and
        // its closure are destroyed after the mutex is released.
        std::shared_ptr<ScheduledTimer> removed;
        {
            std::lock_guard lock(loop->mutex);
            // A one-shot timer that already fired, or one dropped by reset(), is no longer in the
            // map. key_ is read under the mutex because place() rewrites it for each repeat.
            auto it = loop->timers.find(key_);
            if (it != loop->timers.end() && it->second.get() == this) {
                removed = std::move(it->second);
                loop->timers.erase(it);
                loop->timersChanged();
            }
        }
    }
    bool isValid() const override { return valid_; }
    TimeInterval fireTime() const override { return fireTime_; }

    bool repeats() const { return interval_ > 0; }
    TimeInterval interval() const { return interval_; }

    // Called with the loop's mutex held.
    void place(TimeInterval fireTime, std::uint64_t sequence) {
        fireTime_ = fireTime;
        key_ = {fireTime, sequence};
    }
    const TimerKey& key() const { return key_; }
    void invalidate() { valid_ = false; }

    // Main thread only.
    void fire() {
        if (task_) task_();
        // A one-shot timer lets go of its closure after firing, so its captures do not live on
        // with callers that keep the Timer.
        if (!repeats()) task_ = nullptr;
    }

private:
    std::weak_ptr<LoopState> loop_;
    const TimeInterval interval_;  // 0 for a one-shot timer
    Task task_;
    TimerKey key_{};
    std::atomic<TimeInterval> fireTime_{0};
    std::atomic<bool> valid_{true};
};

struct RunLoop::Impl {
    std::shared_ptr<LoopState> state = std::make_shared<LoopState>();

    bool runOneTask() {
        QueuedTask item;
        {
            std::lock_guard lock(state->mutex);
            if (state->queue.empty()) return false;
            item = std::move(state->queue.front());
            state->queue.pop_front();
        }
        if (item.task) item.task();
        if (item.completion) item.completion->finish();
        return true;
    }

    void enqueue(QueuedTask item) {
        bool wake = false;
        {
            std::lock_guard lock(state->mutex);
            state->queue.push_back(std::move(item));
            wake = state->signal();
        }
        if (wake) state->wake.notify_one();
    }

    std::shared_ptr<Timer> schedule(TimeInterval delay, TimeInterval interval, Task task) {
        auto timer = std::make_shared<ScheduledTimer>(state, interval, std::move(task));
        const TimeInterval fireTime = Clock::shared()->now() + std::max<TimeInterval>(delay, 0);
        bool wake = false;
        {
            std::lock_guard lock(state->mutex);
            timer->place(fireTime, state->nextSequence++);
            state->timers.emplace(timer->key(), timer);
            state->timersChanged();
            wake = state->signal();
        }
        if (wake) state->wake.notify_one();
        return timer;
    }

    // Takes the earliest timer that is due now and was scheduled before the current
    // pass began; a repeating one goes back in for its next time.
    std::shared_ptr<ScheduledTimer> takeDueTimer(TimeInterval now, std::uint64_t sequenceLimit) {
        std::lock_guard lock(state->mutex);
        // The map is sorted by time, so the walk can stop at the first timer not yet due. Timers
        // numbered at or past the limit were placed after this pass began; skipping them keeps a
        // callback that schedules a new zero-delay timer from holding the pass for ever.
        for (auto it = state->timers.begin(); it != state->timers.end() && it->first.first <= now; ++it) {
            if (it->first.second >= sequenceLimit) continue;
            auto timer = std::move(it->second);
            state->timers.erase(it);
            if (timer->repeats()) {
                // Counting from the planned time keeps the rhythm: with interval 1 and fire time
                // 10, a pass at 10.3 gives 11. A pass at 13.5 would also give 11, already past, so
                // it becomes 14.5.
                TimeInterval next = timer->fireTime() + timer->interval();
                if (next <= now) next = now + timer->interval();  // skip the times we were late for
                timer->place(next, state->nextSequence++);
                state->timers.emplace(timer->key(), timer);
            } else {
                // Marked before fire() runs, so a one-shot callback already sees isValid() as
                // false.
                timer->invalidate();
            }
            state->timersChanged();
            return timer;
        }
        return nullptr;
    }

    // Waits for a post, a stop, a new timer, the next real-clock timer or the deadline.
    void waitForWork(std::optional<SteadyTime> deadline) {
        using namespace std::chrono;
        std::optional<SteadyTime> until = deadline;
        std::optional<TimeInterval> next;
        {
            std::lock_guard lock(state->mutex);
            if (!state->timers.empty()) next = state->timers.begin()->first.first;
        }
        if (next) {
            // An empty answer means this timer sets no limit to the wait; a zero or negative one
            // means it is due, and returning lets spin() fire it.
            if (auto wait = Clock::shared()->realTimeUntil(*next)) {
                if (wait->count() <= 0) return;
                auto timerTime = steady_clock::now() + duration_cast<steady_clock::duration>(*wait);
                until = until ? std::min(*until, timerTime) : timerTime;
            }
        }
        std::unique_lock lock(state->mutex);
        const std::uint64_t seen = state->signals;
        // Checked with the mutex held before sleeping and after each wake-up, so a task queued
        // before the lock was taken again is not missed and a spurious wake-up does not end the
        // wait.
        auto woken = [&] { return !state->queue.empty() || state->signals != seen || state->stopRequested; };
        state->sleeping = true;
        if (until) {
            state->wake.wait_until(lock, *until, woken);
        } else {
            state->wake.wait(lock, woken);
        }
        state->sleeping = false;
    }

    // Runs due timers and tasks, one task per turn, until done() holds or the deadline passes.
    bool spin(RunLoop& loop, const std::function<bool()>& done, std::optional<SteadyTime> deadline,
              bool pollPredicate) {
        using std::chrono::steady_clock;
        for (;;) {
            if (done()) return true;
            loop.fireDueTimers();
            // After a task the loop starts over, so done() and due timers are looked at between
            // two tasks. The deadline is checked only when the queue is empty, so queued tasks can
            // run past it.
            if (runOneTask()) continue;
            // Timer callbacks may have made the condition true since the check above; without this
            // the loop could go to sleep although it is done.
            if (done()) return true;
            if (deadline && steady_clock::now() >= *deadline) return false;
            std::optional<SteadyTime> waitUntil = deadline;
            if (pollPredicate) {
                auto slice = steady_clock::now() + kPredicatePollSlice;
                waitUntil = waitUntil ? std::min(*waitUntil, slice) : slice;
            }
            waitForWork(waitUntil);
        }
    }
};

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::claimCurrentThread() { impl_->state->mainThreadId = currentThreadId(); }

bool RunLoop::isCurrentThread() const { return impl_->state->mainThreadId == currentThreadId(); }

void RunLoop::post(Task task) { impl_->enqueue({std::move(task), nullptr}); }

void RunLoop::postAndWait(Task task) {
    auto completion = std::make_shared<Completion>();
    impl_->enqueue({std::move(task), completion});
    // The main thread would be waiting for itself, so it works off the queue instead, without
    // firing timers.
    if (isCurrentThread()) {
        // Run the queue in order up to our task; reset() may drop it on the way.
        while (!completion->isDone() && impl_->runOneTask()) {
        }
    } else {
        completion->wait();
    }
}

std::shared_ptr<Timer> RunLoop::schedule(TimeInterval delay, Task task) {
    return impl_->schedule(delay, 0, std::move(task));
}

std::shared_ptr<Timer> RunLoop::scheduleRepeating(TimeInterval interval, Task task) {
    // An interval of zero would mark the timer as one-shot, so the minimum also keeps it
    // repeating. The first firing comes after one full interval.
    interval = std::max(interval, kMinimumRepeatInterval);
    return impl_->schedule(interval, interval, std::move(task));
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, TimeInterval timeoutSeconds) {
    using namespace std::chrono;
    auto done = [&] { return predicate && predicate(); };
    auto deadline = steady_clock::now() +
                    duration_cast<steady_clock::duration>(duration<double>(std::max<TimeInterval>(timeoutSeconds, 0)));
    if (impl_->spin(*this, done, deadline, true)) return true;
    // One last look, since the predicate may have turned true after spin() gave up.
    return done();
}

// Timers due later stay scheduled and are not waited for; tasks posted by the tasks run here are
// run as well.
void RunLoop::runUntilIdle() {
    for (;;) {
        fireDueTimers();
        if (!impl_->runOneTask()) return;
    }
}

void RunLoop::run() {
    // exchange(false) uses up the request, so the loop can be run again. A stop() made before
    // run() ends it at once, before any task.
    impl_->spin(*this, [this] { return impl_->state->stopRequested.exchange(false); }, std::nullopt, false);
}

void RunLoop::stop() {
    bool wake = false;
    {
        std::lock_guard lock(impl_->state->mutex);
        impl_->state->stopRequested = true;
        wake = impl_->state->signal();
    }
    if (wake) impl_->state->wake.notify_one();
}

void RunLoop::fireDueTimers() {
    if (!impl_->state->hasTimers) return;
    std::uint64_t sequenceLimit = 0;
    {
        std::lock_guard lock(impl_->state->mutex);
        if (impl_->state->timers.empty()) return;
        sequenceLimit = impl_->state->nextSequence;
    }
    const auto clock = Clock::shared();
    // The time is read again for each timer, so one that falls due while an earlier callback runs
    // can still fire in this pass.
    while (auto timer = impl_->takeDueTimer(clock->now(), sequenceLimit)) {
        timer->fire();
    }
}

bool RunLoop::nextTimerTime(TimeInterval& when) const {
    std::lock_guard lock(impl_->state->mutex);
    if (impl_->state->timers.empty()) return false;
    when = impl_->state->timers.begin()->first.first;
    return true;
}

void RunLoop::reset() {
    std::deque<QueuedTask> droppedTasks;
    std::map<TimerKey, std::shared_ptr<ScheduledTimer>> droppedTimers;
    {
        std::lock_guard lock(impl_->state->mutex);
        droppedTasks.swap(impl_->state->queue);
        droppedTimers.swap(impl_->state->timers);
        impl_->state->timersChanged();
        impl_->state->stopRequested = false;
    }
    for (auto& [key, timer] : droppedTimers) timer->invalidate();
    // Threads waiting in postAndWait for a dropped task go on.
    for (auto& item : droppedTasks) {
        // postAndWait() then returns although its task never ran.
        if (item.completion) item.completion->finish();
    }
    // Dropped closures are destroyed here, outside the lock: their captures may post.
}

void dispatchMain(Task task) { RunLoop::main().post(std::move(task)); }

void dispatchMainSync(Task task) { RunLoop::main().postAndWait(std::move(task)); }

std::shared_ptr<Timer> dispatchMainAfter(TimeInterval delay, Task task) {
    return RunLoop::main().schedule(delay, std::move(task));
}

void dispatchGlobal(Task task) { WorkerPool::shared().submit(std::move(task)); }

bool isMainThread() { return RunLoop::main().isCurrentThread(); }

}  // namespace core
