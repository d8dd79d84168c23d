// Asking every https host of the connection mapping for its certificate, as the web engine does
// before its first page: how long that first page waits. Run it with a running demo server's
// SOLVRA_CONNECT_TO and SOLVRA_CA_FILE (from its ready file) in the environment.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/GtkRuntime.h"
#include "host/MappedHostTrust.h"

namespace {

void BM_AskEveryMappedHost(benchmark::State& state) {
    if (!std::getenv("SOLVRA_CONNECT_TO") || !std::getenv("SOLVRA_CA_FILE")) {
        state.SkipWithError("needs SOLVRA_CONNECT_TO and SOLVRA_CA_FILE of a running demo server");
        return;
    }
    const int hosts = static_cast<int>(host::MappedHostTrust::httpsHosts().size());
    int allowed = 0;
    for (auto _ : state) {
        allowed = 0;
        // A fresh one asks every host again, as a new process does.
        auto trust = host::MappedHostTrust::make([&](GTlsCertificate*, const std::string&) { ++allowed; });
        bool done = false;
        trust->whenChecked([&] { done = true; });
        if (!host::GtkRuntime::runUntil([&] { return done; }, 30, false)) {
            state.SkipWithError("the hosts did not answer");
            return;
        }
    }
    state.counters["hosts"] = hosts;
    state.counters["allowed"] = allowed;
}
BENCHMARK(BM_AskEveryMappedHost)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
