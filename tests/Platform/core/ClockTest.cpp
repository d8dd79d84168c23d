/*
 * Checks the real and the manual clock together with the run loop's timers. A test installs a
 * manual clock as the shared one, schedules work on the main run loop and then moves time by hand,
 * so due times are exact. advance fires what falls due on its way, while setNow only moves the
 * time. The shared clock and the main loop are process-wide, so each test that schedules timers
 * first installs a clock of its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"

namespace {

struct Firing {
    std::string name;
    core::TimeInterval at;
    bool operator==(const Firing&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Firing& firing) {
    return out << firing.name << "@" << firing.at;
}

// schedule takes a delay while nextTimerTime and sleepUntil use absolute times; a start other than
// zero makes a mix-up of the two fail.
constexpr core::TimeInterval kStart = 1000;

}  // namespace

TEST(RealClock, FollowsTheSystemTime) {
    core::RealClock clock;
    using namespace std::chrono;
    double system = duration<double>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(clock.now(), system, 1.0);
}

TEST(Clock, SharedIsRealUntilAManualClockIsInstalled) {
    EXPECT_NE(dynamic_cast<core::RealClock*>(core::Clock::shared().get()), nullptr);
    auto manual = core::ManualClock::install(kStart);
    EXPECT_EQ(core::Clock::shared(), manual);
    EXPECT_EQ(core::Clock::shared()->now(), kStart);
    core::Clock::setShared(nullptr);
    EXPECT_NE(dynamic_cast<core::RealClock*>(core::Clock::shared().get()), nullptr);
}

TEST(Clock, SharedCanBeSwappedWhileOtherThreadsReadIt) {
    std::atomic<bool> stop{false};
    // The reader may still hold a clock that install has just replaced, so the pointer from
    // shared() must keep that clock alive through the call to now().
    std::thread reader([&] {
        while (!stop) ASSERT_GT(core::Clock::shared()->now(), 0);
    });
    for (int i = 0; i < 2000; ++i) core::ManualClock::install(kStart + i);
    stop = true;
    reader.join();
}

TEST(ManualClock, AdvanceFiresTimersInDueOrderWithTheClockAtEachDueTime) {
    auto clock = core::ManualClock::install(kStart);
    auto& loop = core::RunLoop::main();
    std::vector<Firing> fired;
    // name is copied into the inner closure because that closure runs after record has returned.
    auto record = [&](std::string name) { return [&, name] { fired.push_back({name, clock->now()}); }; };
    loop.schedule(3, record("c"));
    loop.schedule(1, record("a"));
    loop.schedule(2, record("b1"));
    core::dispatchMainAfter(2, record("b2"));  // same due time: scheduling order
    loop.schedule(9, record("late"));

    // The clock stops at each due time on the way, so callbacks see 1001, 1002, 1002 and 1003
    // rather than 1005.
    clock->advance(5);
    EXPECT_EQ(fired, (std::vector<Firing>{{"a", kStart + 1}, {"b1", kStart + 2}, {"b2", kStart + 2}, {"c", kStart + 3}}));
    EXPECT_EQ(clock->now(), kStart + 5);
    core::TimeInterval next = 0;
    ASSERT_TRUE(loop.nextTimerTime(next));
    EXPECT_EQ(next, kStart + 9);
}

TEST(ManualClock, TimersScheduledWhileFiringFireWhenTheyFallDueInTheSameAdvance) {
    auto clock = core::ManualClock::install(kStart);
    auto& loop = core::RunLoop::main();
    std::vector<Firing> fired;
    loop.schedule(1, [&] {
        fired.push_back({"first", clock->now()});
        // Due at 1001, the current time, so it still fires in this advance. The next one is due at
        // 1003, past the end at 1002.5, and fires when the second advance lands exactly on it.
        loop.schedule(0, [&] { fired.push_back({"now", clock->now()}); });
        loop.schedule(2, [&] { fired.push_back({"later", clock->now()}); });
    });
    clock->advance(2.5);
    EXPECT_EQ(fired, (std::vector<Firing>{{"first", kStart + 1}, {"now", kStart + 1}}));
    clock->advance(0.5);
    EXPECT_EQ(fired.back(), (Firing{"later", kStart + 3}));
}

TEST(ManualClock, RepeatingTimerFiresAtEveryIntervalUntilCancelled) {
    auto clock = core::ManualClock::install(kStart);
    std::vector<core::TimeInterval> times;
    // Declared before it is assigned so that the callback can reach the timer by reference and
    // cancel it from inside its own firing.
    std::shared_ptr<core::Timer> timer;
    timer = core::RunLoop::main().scheduleRepeating(2, [&] {
        times.push_back(clock->now());
        if (times.size() == 3) timer->cancel();
    });
    clock->advance(5);
    EXPECT_EQ(times, (std::vector<core::TimeInterval>{kStart + 2, kStart + 4}));
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(timer->fireTime(), kStart + 6);
    // Leaves room for dozens more firings, but the third, at 1006, cancels the timer and ends
    // them.
    clock->advance(100);
    EXPECT_EQ(times, (std::vector<core::TimeInterval>{kStart + 2, kStart + 4, kStart + 6}));
    EXPECT_FALSE(timer->isValid());
}

TEST(ManualClock, CancelledDelayedCallNeverRuns) {
    auto clock = core::ManualClock::install(kStart);
    auto& loop = core::RunLoop::main();
    bool cancelledRan = false;
    bool cancelledByEarlierTimerRan = false;
    auto cancelled = core::dispatchMainAfter(1, [&] { cancelledRan = true; });
    cancelled->cancel();
    auto victim = loop.schedule(2, [&] { cancelledByEarlierTimerRan = true; });
    // Cancels a timer due later in the same advance, so whether a timer is still valid has to be
    // settled when it fires and not when the advance begins.
    loop.schedule(1.5, [&] { victim->cancel(); });
    // Also from another thread.
    bool crossThreadRan = false;
    auto crossThread = loop.schedule(3, [&] { crossThreadRan = true; });
    std::thread([&] { crossThread->cancel(); }).join();

    clock->advance(10);
    loop.runUntilIdle();
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(cancelledByEarlierTimerRan);
    EXPECT_FALSE(crossThreadRan);
    EXPECT_FALSE(cancelled->isValid());
    core::TimeInterval next = 0;
    EXPECT_FALSE(loop.nextTimerTime(next));
}

TEST(ManualClock, TimersFireOnlyWhenDueAndSetNowFiresNothingByItself) {
    auto clock = core::ManualClock::install(kStart);
    auto& loop = core::RunLoop::main();
    bool fired = false;
    loop.schedule(10, [&] { fired = true; });
    loop.runUntilIdle();
    EXPECT_FALSE(loop.runUntil([&] { return fired; }, 0.02));  // real time passing does not count

    clock->setNow(kStart + 20);
    EXPECT_FALSE(fired);
    loop.runUntilIdle();  // due now: the next turn fires it
    EXPECT_TRUE(fired);
}

TEST(ManualClock, AnUninstalledClockOnlyMoves) {
    auto installed = core::ManualClock::install(kStart);
    core::ManualClock other(kStart);
    bool fired = false;
    core::RunLoop::main().schedule(1, [&] { fired = true; });
    other.advance(5);
    EXPECT_EQ(other.now(), kStart + 5);
    EXPECT_FALSE(fired);
    installed->advance(1);
    EXPECT_TRUE(fired);
}

TEST(Clock, TellsHowLongToWaitForADueTime) {
    core::RealClock real;
    const auto soon = real.realTimeUntil(real.now() + 5);
    ASSERT_TRUE(soon.has_value());
    // now() was read a moment before the call, so slightly less than 5 s may be left; the lower
    // bound allows for a slow machine.
    EXPECT_GT(*soon, std::chrono::seconds(4));
    EXPECT_LE(*soon, std::chrono::seconds(5));
    EXPECT_EQ(real.realTimeUntil(real.now() - 5), std::chrono::nanoseconds::zero());

    // Waiting never brings a manual clock's time; what is due is due at once.
    core::ManualClock manual(kStart);
    EXPECT_EQ(manual.realTimeUntil(kStart + 1), std::nullopt);
    EXPECT_EQ(manual.realTimeUntil(kStart), std::chrono::nanoseconds::zero());
}

TEST(ManualClock, ASleepingThreadWakesWhenTheClockIsAdvancedToItsDueTime) {
    auto clock = core::ManualClock::install(kStart);
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        clock->sleepUntil(kStart + 2);
        woke = true;
    });
    // Waits up to 10 real seconds for the thread to register as a sleeper; otherwise the next
    // check could run before it sleeps.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return clock->earliestSleeperDue().has_value(); }, 10));
    EXPECT_EQ(clock->earliestSleeperDue(), kStart + 2);
    clock->advance(1);
    EXPECT_FALSE(core::RunLoop::main().runUntil([&] { return woke.load(); }, 0.05));
    clock->advance(1);
    sleeper.join();
    EXPECT_TRUE(woke);
    EXPECT_EQ(clock->earliestSleeperDue(), std::nullopt);

    // The thread that drives the clock passes the time itself, firing nothing.
    bool fired = false;
    core::dispatchMainAfter(1, [&] { fired = true; });
    // The clock stands at 1002 and the timer is due at 1003. Sleeping here moves the clock to 1010
    // instead of blocking, and the timer is passed without firing.
    clock->sleepUntil(kStart + 10);
    EXPECT_EQ(clock->now(), kStart + 10);
    EXPECT_FALSE(fired);
}
