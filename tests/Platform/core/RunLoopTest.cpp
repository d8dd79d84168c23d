/*
 * Exercises the main run loop: posted tasks, waiting posts from the main and other threads,
 * timers, stop and reset. The tests act as the main thread and turn the loop themselves with
 * runUntilIdle, runUntil or run; until then a posted task stays in the queue. Variables touched
 * only by tasks on the main thread are plain, while those shared with other threads are atomic. A
 * thread blocked in postAndWait needs the loop to turn or be reset before it can be joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "core/Thread.h"

namespace {

// The tests share this one loop. Tasks capture test locals by reference, so each task has to run
// or be dropped before its test returns.
core::RunLoop& mainLoop() { return core::RunLoop::main(); }

}  // namespace

TEST(RunLoop, PostedTaskRunsOnALaterTurnNeverInsideThePost) {
    bool ran = false;
    mainLoop().post([&] { ran = true; });
    EXPECT_FALSE(ran);
    mainLoop().runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST(RunLoop, RunUntilIdleAlsoRunsTasksQueuedByTasks) {
    std::vector<int> order;
    mainLoop().post([&] {
        order.push_back(1);
        // Queued while task 1 runs, when task 2 is already waiting, so it comes last.
        mainLoop().post([&] { order.push_back(3); });
    });
    mainLoop().post([&] { order.push_back(2); });
    mainLoop().runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RunLoop, PostAndWaitOnTheMainThreadRunsTheQueueUpToItsTask) {
    std::vector<int> order;
    mainLoop().post([&] { order.push_back(1); });
    // Waiting idly on the thread that runs the loop would deadlock, so the call works through the
    // queue up to its own task. It goes no further: a task posted afterwards waits for the next
    // turn.
    mainLoop().postAndWait([&] { order.push_back(2); });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    mainLoop().post([&] { order.push_back(3); });
    EXPECT_EQ(order.size(), 2u);
    mainLoop().runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Each background thread posts alternately with and without waiting; the main thread
// must see every thread's tasks in the order that thread posted them.
TEST(RunLoop, WaitingAndNonWaitingPostsKeepOneFifoOrderAcrossThreads) {
    constexpr int kThreads = 3;
    constexpr int kPostsPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    std::atomic<int> finishedThreads{0};
    std::atomic<bool> wrongThread{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPostsPerThread; ++i) {
                auto task = [&, t, i] {
                    if (!core::isMainThread()) wrongThread = true;
                    seen[t].push_back(i);
                };
                // Even numbers are posted without waiting and odd ones with it. A waiting task
                // that overtook the plain one before it would show as swapped neighbours in
                // seen[t].
                if (i % 2 == 0) {
                    mainLoop().post(task);
                } else {
                    mainLoop().postAndWait(task);
                }
            }
            ++finishedThreads;
        });
    }
    // The loop has to turn before the joins, because the threads block in postAndWait until their
    // tasks have run here. The 20 seconds only bound a hang.
    bool done = mainLoop().runUntil([&] { return finishedThreads == kThreads; }, 20);
    mainLoop().runUntilIdle();
    for (auto& thread : threads) thread.join();
    // Checked after the joins, since leaving the test with a joinable std::thread would terminate
    // the process.
    ASSERT_TRUE(done);
    EXPECT_FALSE(wrongThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPostsPerThread)) << "thread " << t;
        for (int i = 0; i < kPostsPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(RunLoop, WaitingPostRunsAfterAnEarlierPostOfAnotherThread) {
    std::vector<std::string> order;
    std::atomic<bool> firstPosted{false};
    std::thread first([&] {
        mainLoop().post([&] { order.push_back("plain"); });
        firstPosted = true;
    });
    // Joining before the second thread starts fixes the order of the two posts without any sleep.
    first.join();
    std::thread second([&] { mainLoop().postAndWait([&] { order.push_back("waiting"); }); });
    ASSERT_TRUE(mainLoop().runUntil([&] { return order.size() == 2; }, 10));
    second.join();
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "waiting"}));
}

TEST(RunLoop, BackgroundPostsRunOnTheMainThread) {
    std::atomic<bool> onMain{false};
    // Starts as true, so the expected false can only come from the background thread.
    std::atomic<bool> threadSaysMain{true};
    std::atomic<bool> ran{false};
    std::thread background([&] {
        threadSaysMain = core::isMainThread();
        core::dispatchMain([&] {
            onMain = core::isMainThread() && core::Thread::isMainThread() && core::Thread::current()->isExecuting();
            ran = true;
        });
    });
    EXPECT_TRUE(mainLoop().runUntil([&] { return ran.load(); }, 10));
    background.join();
    EXPECT_FALSE(threadSaysMain);
    EXPECT_TRUE(onMain);
}

TEST(RunLoop, DispatchGlobalRunsOffTheMainThreadAndCanReportBack) {
    constexpr int kTasks = 16;
    std::atomic<int> offMain{0};
    // Changed and read on the main thread only, so it needs no atomic, unlike offMain, which the
    // workers increase.
    int reported = 0;
    for (int i = 0; i < kTasks; ++i) {
        core::dispatchGlobal([&] {
            if (!core::isMainThread()) ++offMain;
            core::dispatchMain([&] { ++reported; });
        });
    }
    EXPECT_TRUE(mainLoop().runUntil([&] { return reported == kTasks; }, 10));
    // Complete by now, since each worker counts itself before it sends its report.
    EXPECT_EQ(offMain, kTasks);
}

TEST(RunLoop, RunUntilGivesUpAtTheTimeoutAndAnswersThePredicate) {
    auto start = std::chrono::steady_clock::now();
    // The predicate never holds, so only the timeout can end this call, and not before the 50
    // milliseconds are over.
    EXPECT_FALSE(mainLoop().runUntil([] { return false; }, 0.05));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    bool flag = false;
    mainLoop().post([&] { flag = true; });
    EXPECT_TRUE(mainLoop().runUntil([&] { return flag; }, 5));
    // An empty predicate counts as not met and must not be called.
    EXPECT_FALSE(mainLoop().runUntil(nullptr, 0));
}

TEST(RunLoop, RunUntilNoticesAPredicateSetByAnotherThreadWithoutAPost) {
    std::atomic<bool> flag{false};
    // The flag changes without a post to wake the loop, so runUntil has to look at the predicate
    // again by itself.
    std::thread setter([&] { flag = true; });
    EXPECT_TRUE(mainLoop().runUntil([&] { return flag.load(); }, 5));
    setter.join();
}

TEST(RunLoop, RunReturnsAfterStopFromATaskOrAnotherThread) {
    int turns = 0;
    mainLoop().post([&] { ++turns; });
    mainLoop().post([&] { mainLoop().stop(); });
    mainLoop().post([&] { ++turns; });
    mainLoop().run();
    // The stop task ends run before the third task, which stays in the queue for the next run.
    EXPECT_EQ(turns, 1);

    // This stop is queued behind the task left over from the first run, so that task runs first
    // and turns reaches 2.
    std::thread stopper([] { core::dispatchMain([] { core::RunLoop::main().stop(); }); });
    mainLoop().run();
    stopper.join();
    EXPECT_EQ(turns, 2);
}

TEST(RunLoop, RealClockTimerWakesAWaitingLoop) {
    bool fired = false;
    auto timer = mainLoop().schedule(0.02, [&] { fired = true; });
    EXPECT_TRUE(timer->isValid());
    EXPECT_TRUE(mainLoop().runUntil([&] { return fired; }, 5));
    // A one-shot timer becomes invalid once it has fired.
    EXPECT_FALSE(timer->isValid());
}

TEST(RunLoop, ResetDropsTasksAndTimersAndReleasesWaiters) {
    auto clock = core::ManualClock::install();
    bool ran = false;
    mainLoop().post([&] { ran = true; });
    auto timer = mainLoop().schedule(1, [&] { ran = true; });

    std::atomic<bool> waiterReturned{false};
    std::thread waiter([&] {
        mainLoop().postAndWait([&] { ran = true; });
        waiterReturned = true;
    });
    // Nothing runs the queue here: only reset can let the waiter go on.
    while (!waiterReturned) {
        // Repeated because the waiter may not have posted yet when an early reset empties the
        // queue; a single call could leave it blocked.
        mainLoop().reset();
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(timer->isValid());
    core::TimeInterval next = 0;
    // False means that no timer is left, so next is not filled with a time to rely on.
    EXPECT_FALSE(mainLoop().nextTimerTime(next));
    // Goes well past the one second of the timer, so a timer that had survived the reset would
    // fire and set ran.
    clock->advance(5);
    mainLoop().runUntilIdle();
    EXPECT_FALSE(ran);
}
