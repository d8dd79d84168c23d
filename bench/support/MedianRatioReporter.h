#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

// One figure that a benchmark program prints after its runs: the project's median next to a
// baseline benchmark's median, or next to a fixed budget, and their ratio.
struct Comparison {
    std::string label;
    std::string project;   // benchmark name, with "/args" for a benchmark with arguments
    std::string baseline;  // benchmark name; empty when comparing with budgetSeconds
    double budgetSeconds = 0;
    // When set, the project's figure is this counter (a time in milliseconds), not its time.
    std::string counter;
};

// Shows the runs as the console reporter does and keeps, per benchmark, the time per
// iteration of every repetition (real time for benchmarks that use real time, else CPU
// time) and its counters. The figures are medians over all repetitions, whatever flags the
// program runs with: when only aggregates are reported, their median row is used.
class MedianRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.report_big_o || run.report_rms) continue;
            Figures& figures = byName_[nameOf(run)];
            if (run.run_type == Run::RT_Iteration) {
                figures.seconds.push_back(secondsPerIteration(run));
                for (const auto& [name, counter] : run.counters) figures.counters[name].push_back(counter.value);
            } else if (run.aggregate_name == "median") {
                figures.medianSeconds = secondsPerIteration(run);
                for (const auto& [name, counter] : run.counters) figures.medianCounters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median time per iteration in seconds, or the median of a counter (as reported).
    std::optional<double> median(const std::string& benchmark, const std::string& counter = {}) const {
        auto found = byName_.find(benchmark);
        if (found == byName_.end()) return std::nullopt;
        const Figures& figures = found->second;
        if (counter.empty()) return figures.seconds.empty() ? figures.medianSeconds : middle(figures.seconds);
        auto values = figures.counters.find(counter);
        if (values != figures.counters.end() && !values->second.empty()) return middle(values->second);
        auto aggregate = figures.medianCounters.find(counter);
        if (aggregate != figures.medianCounters.end()) return aggregate->second;
        return std::nullopt;
    }

    // How many repetitions the median of a benchmark is taken over (0 when only aggregates came).
    std::size_t repetitions(const std::string& benchmark) const {
        auto found = byName_.find(benchmark);
        return found == byName_.end() ? 0 : found->second.seconds.size();
    }

    void printComparisons(const std::vector<Comparison>& comparisons) const {
        for (const Comparison& comparison : comparisons) {
            std::optional<double> project = comparison.counter.empty()
                                                ? median(comparison.project)
                                                : scaled(median(comparison.project, comparison.counter), 1e-3);
            if (!project) continue;
            std::string line = comparison.label + ": project " + describe(*project, comparison.project);
            double reference = comparison.budgetSeconds;
            if (!comparison.baseline.empty()) {
                std::optional<double> baseline = median(comparison.baseline);
                if (!baseline) continue;
                reference = *baseline;
                line += ", baseline " + describe(reference, comparison.baseline);
            } else {
                line += ", budget " + duration(reference);
            }
            if (reference <= 0) continue;
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, ", ratio %.2f", *project / reference);
            std::printf("%s%s\n", line.c_str(), ratio);
        }
        std::fflush(stdout);
    }

private:
    struct Figures {
        std::vector<double> seconds;
        std::map<std::string, std::vector<double>> counters;
        std::optional<double> medianSeconds;
        std::map<std::string, double> medianCounters;
    };

    static std::string nameOf(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    static double secondsPerIteration(const Run& run) {
        const bool realTime = run.run_name.time_type.find("real_time") != std::string::npos ||
                              run.run_name.time_type.find("manual_time") != std::string::npos;
        const double accumulated = realTime ? run.real_accumulated_time : run.cpu_accumulated_time;
        return run.iterations > 0 ? accumulated / static_cast<double>(run.iterations) : accumulated;
    }

    static double middle(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    }

    static std::optional<double> scaled(std::optional<double> value, double factor) {
        if (!value) return std::nullopt;
        return *value * factor;
    }

    static std::string duration(double seconds) {
        char text[32];
        if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
        else std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
        return text;
    }

    std::string describe(double seconds, const std::string& benchmark) const {
        const std::size_t count = repetitions(benchmark);
        return duration(seconds) + (count > 0 ? " (median of " + std::to_string(count) + ")" : " (median)");
    }

    std::map<std::string, Figures> byName_;
};

// Runs the program's benchmarks with the reporter and prints the comparisons. The defaults
// (such as "--benchmark_repetitions=5") come before the command line, which overrides them.
inline int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons,
                         std::vector<std::string> defaults = {"--benchmark_repetitions=5"}) {
    std::vector<char*> arguments{argv[0]};
    for (std::string& flag : defaults) arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparisons(comparisons);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
