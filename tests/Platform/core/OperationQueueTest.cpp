/*
 * Exercises core::OperationQueue with operations whose start, order and end the tests can observe.
 * A Gate holds an operation inside its main, so a test can look at the queue while something is
 * surely running, then open the gate and wait for the queue to drain. The steps have to come in
 * that order: waiting for the drain while the gate is shut would never return. RecordingOperation
 * appends its id to a shared vector under a shared mutex, and the tests read that vector after the
 * drain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "core/OperationQueue.h"
#include "core/Thread.h"

namespace {

// A door that operations wait at until the test opens it.
class Gate {
public:
    // Nothing sets open_ back to false, so the gate stays open and an operation that arrives late
    // passes straight through. The flag changes under the mutex, so a waiter can't check it and
    // then miss the notification.
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wakeups and also lets a call made after open() return
        // without waiting.
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Counts how many run at once, optionally waiting at a gate.
class RecordingOperation : public core::Operation {
public:
    RecordingOperation(int id, std::shared_ptr<std::vector<int>> order, std::shared_ptr<std::mutex> mutex,
                       Gate* gate = nullptr)
        : id_(id), order_(std::move(order)), mutex_(std::move(mutex)), gate_(gate) {}

    void main() override {
        // Set before the gate, so a test can tell an operation that is held there from one that
        // never got its turn. The id reaches order_ only after the gate.
        started = true;
        if (gate_) gate_->pass();
        std::lock_guard lock(*mutex_);
        order_->push_back(id_);
    }

    std::atomic<bool> started{false};

private:
    int id_;
    std::shared_ptr<std::vector<int>> order_;
    std::shared_ptr<std::mutex> mutex_;
    // Not owned: the gate has to outlive the operation's main. With null, main runs through
    // without waiting.
    Gate* gate_;
};

// Waits until the queue reports this many running operations.
void waitForRunning(const core::OperationQueue& queue, size_t count) {
    for (;;) {
        // Each pass takes a fresh snapshot, because operations start on other threads. The loop
        // has no timeout, so count must not exceed what the queue can run at once.
        auto operations = queue.operations();
        auto running = std::count_if(operations.begin(), operations.end(), [](const auto& o) { return o->isExecuting(); });
        if (static_cast<size_t>(running) >= count) return;
        std::this_thread::yield();
    }
}

}  // namespace

TEST(OperationQueue, SerialQueueRunsOperationsOneAtATimeInOrder) {
    core::OperationQueue queue("serial");
    queue.setMaxConcurrentOperationCount(1);
    EXPECT_EQ(queue.maxConcurrentOperationCount(), 1);
    std::vector<int> order;
    std::atomic<int> concurrent{0};
    std::atomic<int> peak{0};
    std::atomic<bool> wrongName{false};
    for (int i = 0; i < 50; ++i) {
        // i is copied, since the loop variable moves on before the block runs. The other locals
        // are taken by reference and stay alive because the test drains the queue before it
        // returns.
        queue.addOperationWithBlock([&, i] {
            int now = ++concurrent;
            peak = std::max(peak.load(), now);
            if (core::Thread::current()->name() != "serial") wrongName = true;
            // The vector has no lock here; the push relies on the limit of one running operation.
            order.push_back(i);
            --concurrent;
        });
    }
    queue.waitUntilAllOperationsAreFinished();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(peak, 1);
    EXPECT_FALSE(wrongName);
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueue, OperationsSnapshotHoldsTheRunningOneThenTheWaitingOnes) {
    core::OperationQueue queue;
    queue.setMaxConcurrentOperationCount(2);
    auto order = std::make_shared<std::vector<int>>();
    auto mutex = std::make_shared<std::mutex>();
    Gate gate;
    std::vector<std::shared_ptr<RecordingOperation>> added;
    for (int i = 0; i < 5; ++i) {
        added.push_back(std::make_shared<RecordingOperation>(i, order, mutex, &gate));
        queue.addOperation(added.back());
    }
    waitForRunning(queue, 2);
    // With the gate shut neither running operation can finish, so the picture holds still: 0 and 1
    // executing, 2 to 4 waiting in the order they were added.
    auto snapshot = queue.operations();
    ASSERT_EQ(snapshot.size(), 5u);
    EXPECT_TRUE(snapshot[0]->isExecuting());
    EXPECT_TRUE(snapshot[1]->isExecuting());
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(snapshot[i], added[i]);
        EXPECT_FALSE(snapshot[i]->isExecuting());
    }
    EXPECT_FALSE(added[2]->started);  // never more than two at a time
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order->size(), 5u);
    for (auto& operation : added) EXPECT_TRUE(operation->isFinished());
}

TEST(OperationQueue, CancelledOperationsNeverRunTheirMain) {
    core::OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    auto order = std::make_shared<std::vector<int>>();
    auto mutex = std::make_shared<std::mutex>();
    Gate gate;
    auto blocker = std::make_shared<RecordingOperation>(0, order, mutex, &gate);
    auto cancelled = std::make_shared<RecordingOperation>(1, order, mutex);
    auto kept = std::make_shared<RecordingOperation>(2, order, mutex);
    queue.addOperation(blocker);
    queue.addOperation(cancelled);
    queue.addOperation(kept);
    waitForRunning(queue, 1);
    // The blocker fills the only slot, so the cancel arrives before operation 1 can start. A
    // cancelled operation still has to become finished, or the wait below would not end.
    cancelled->cancel();
    EXPECT_TRUE(cancelled->isCancelled());
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(*order, (std::vector<int>{0, 2}));
    EXPECT_FALSE(cancelled->started);
    EXPECT_TRUE(cancelled->isFinished());

    // cancelAllOperations also reaches the running one, which may poll the flag.
    Gate second;
    std::atomic<bool> sawCancel{false};
    bool laterRan = false;
    queue.addOperationWithBlock([&] {
        second.pass();
        // Reached only once the gate opens after the cancel, so it shows that a block already
        // running goes on to its end.
        sawCancel = true;
    });
    queue.addOperationWithBlock([&] { laterRan = true; });
    waitForRunning(queue, 1);
    queue.cancelAllOperations();
    for (auto& operation : queue.operations()) EXPECT_TRUE(operation->isCancelled());
    second.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(laterRan);
}

TEST(OperationQueue, DropsEachOperationOnceItsMainReturns) {
    std::weak_ptr<core::Operation> watched;
    core::OperationQueue queue;
    {
        auto operation = std::make_shared<RecordingOperation>(0, std::make_shared<std::vector<int>>(),
                                                              std::make_shared<std::mutex>());
        // The weak pointer keeps nothing alive and the shared one ends with this scope, so after
        // the drain only the queue's side could still hold the operation.
        watched = operation;
        queue.addOperation(operation);
    }
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(queue.operations().empty());
}

TEST(OperationQueue, OperationsStillRunAfterTheQueueIsGone) {
    Gate gate;
    std::atomic<bool> ran{false};
    {
        core::OperationQueue queue;
        queue.addOperationWithBlock([&] {
            gate.pass();
            ran = true;
        });
    }
    // The queue's destructor has already returned while the block could not get past the gate.
    // Reaching ran = true therefore means that destruction neither waits for the block nor
    // discards it.
    gate.open();
    while (!ran) std::this_thread::yield();
    SUCCEED();
}
