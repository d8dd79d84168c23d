// Posting and running one million main-queue tasks, next to a plain mutex-and-deque
// queue doing the same; prints the ratio of the two times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/RunLoop.h"

namespace {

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

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto ours = reporter.times.find("MainQueue");
    auto plain = reporter.times.find("PlainMutexDeque");
    if (ours != reporter.times.end() && plain != reporter.times.end() && plain->second > 0) {
        std::printf("ratio main queue / plain mutex+deque: %.2f\n", ours->second / plain->second);
    }
    return 0;
}
