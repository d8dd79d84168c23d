// Start-up to the first drawn frame of the menu, headless: launch, lay out, render once.
// Run with --once for a single start-up (what the callgrind script counts).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "host/HeadlessHost.h"
#include "shell/SolvraAppDelegate.h"
#include "ui/Application.h"
#include "support/ScratchHome.h"

namespace {

void startOnce() {
    ui::Application::shared().reset();
    host::HeadlessHost headless;
    headless.launch(std::make_shared<SolvraAppDelegate>());
    auto frame = headless.snapshot();
    benchmark::DoNotOptimize(frame);
}

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) startOnce();
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::useScratchHome();
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        startOnce();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
