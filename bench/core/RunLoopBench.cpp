// Posting and running one million main-queue tasks, next to a plain mutex-and-deque
// queue doing the same; prints both medians and their ratio.
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <mutex>

#include "core/RunLoop.h"
#include "support/MedianRatioReporter.h"

namespace {

// Each timed iteration posts the whole batch first and then drains it on the same thread, so
// posting and running are measured together. The run loop and the plain queue outlive the
// iterations, and their counters keep growing across them. main claims the main run loop for its
// thread before the benchmarks start, and the comparison finds the two sides by their registered
// names.
constexpr int kTasks = 1'000'000;

void MainQueue(benchmark::State& state) {
    auto& loop = core::RunLoop::main();
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTasks; ++i) loop.post([&counter] { ++counter; });
        loop.runUntilIdle();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

class PlainQueue {
public:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    void runUntilIdle() {
        for (;;) {
            // The task is moved out under the lock and run after its release, so a task may itself
            // post without deadlocking on the mutex.
            std::function<void()> task;
            {
                std::lock_guard lock(mutex_);
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

void PlainMutexDeque(benchmark::State& state) {
    PlainQueue queue;
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTasks; ++i) queue.post([&counter] { ++counter; });
        queue.runUntilIdle();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

BENCHMARK(MainQueue)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMutexDeque)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    return benchsupport::runAndCompare(argc, argv,
                                       {{"1,000,000 main-queue tasks", "MainQueue", "PlainMutexDeque"}});
}
