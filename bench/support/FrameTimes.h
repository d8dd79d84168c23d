#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace benchsupport {

// The budget of one frame at 60 Hz.
inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Puts the frame count, the median and the worst of the frame times (in ms) and the budget into
// the benchmark's counters.
inline void setFrameCounters(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["budget_ms"] = kFrameBudgetMs;
}

}  // namespace benchsupport
