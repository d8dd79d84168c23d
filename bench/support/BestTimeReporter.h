#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// Keeps each benchmark's best CPU time per iteration over its repetitions, the figure least
// disturbed by other work on the machine, so that main can print a ratio of two benchmarks.
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            auto [entry, added] = seconds.try_emplace(run.run_name.function_name, perIteration);
            if (!added) entry->second = std::min(entry->second, perIteration);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace benchsupport
