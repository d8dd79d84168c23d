// The locator's frames against the 16.7 ms budget of a 60 Hz frame: the map with 500 pins in
// view (adding them, stacking included, then drawing the frame), and the list's first frame
// over 5,000 places (setting the content, sorting by distance, laying out and drawing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "currency-and-locations/AIMapTableView.h"
#include "currency-and-locations/AIMapView.h"
#include "currency-and-locations/AutomatedTellerMachine.h"
#include "currency-and-locations/Branch.h"
#include "currency-and-locations/InStoreBankingOutlet.h"
#include "currency-and-locations/LocatorClasses.h"
#include "currency-and-locations/ServiceLocationAnnotation.h"
#include "currency-and-locations/TUVInsurance.h"
#include "gfx/BitmapContext.h"
#include "ui/Renderer.h"
#include "ui/Window.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// Places spread over a square of the given size in degrees around Oslo, the kinds in turn.
std::vector<std::shared_ptr<ServiceLocation>> places(int count, double size) {
    std::vector<std::shared_ptr<ServiceLocation>> result;
    std::srand(7);
    for (int i = 0; i < count; ++i) {
        double latitude = 59.9 + size * (std::rand() / double(RAND_MAX) - 0.5);
        double longitude = 10.75 + size * (std::rand() / double(RAND_MAX) - 0.5);
        ServiceLocation::Record record{{"NAVN", "Place " + std::to_string(i)},
                                       {"GEOLOC", core::Value::Array{latitude, longitude}}};
        switch (i % 4) {
            case 0: result.push_back(std::make_shared<Branch>(record)); break;
            case 1: result.push_back(std::make_shared<AutomatedTellerMachine>(record)); break;
            case 2: result.push_back(std::make_shared<InStoreBankingOutlet>(record)); break;
            default: result.push_back(std::make_shared<TUVInsurance>(record)); break;
        }
    }
    return result;
}

std::map<std::string, double> medians;

double finish(benchmark::State& state, std::vector<double>& frames, const std::string& name) {
    std::sort(frames.begin(), frames.end());
    double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["budget_ratio"] = median / kBudgetMs;
    medians[name] = median;
    return median;
}

void MapFrameWith500Pins(benchmark::State& state) {
    auto all = places(500, 0.06);
    auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->setHidden(false);
    auto map = std::make_shared<AIMapView>(gfx::Rect(0, 0, 320, 480));
    map->becomeOwnDelegate();
    window->addSubview(map);
    map->setRegion({{59.9, 10.75}, {0.07, 0.07}});
    gfx::BitmapContext bitmap({320, 480}, 2);
    std::vector<double> frames;
    for (auto _ : state) {
        std::vector<std::shared_ptr<geo::Annotation>> annotations;
        for (const auto& place : all) annotations.push_back(std::make_shared<ServiceLocationAnnotation>(place));
        auto start = std::chrono::steady_clock::now();
        map->addAnnotations(annotations);
        ui::Renderer::render(*window, bitmap.context());
        cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        map->removeAnnotations(annotations);
        state.ResumeTiming();
    }
    finish(state, frames, "map frame, 500 pins");
}

void ListFirstFrameOver5000Places(benchmark::State& state) {
    LocatorClasses::registerAll();
    auto all = places(5000, 8.0);
    auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->setHidden(false);
    gfx::BitmapContext bitmap({320, 480}, 2);
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto list = AIMapTableView::loadFromInterface();
        list->setFrame(gfx::Rect(0, 0, 320, 480));
        window->addSubview(list);
        list->setListContent(all);
        list->setUserLocationPosition({59.9139, 10.7522});
        ui::Renderer::render(*window, bitmap.context());
        cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        list->removeFromSuperview();
        state.ResumeTiming();
    }
    finish(state, frames, "list first frame, 5,000 places");
}

BENCHMARK(MapFrameWith500Pins)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ListFirstFrameOver5000Places)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, median] : medians)
        std::printf("%s: median %.2f ms, ratio to the 16.7 ms budget %.3f\n", name.c_str(), median, median / kBudgetMs);
    return 0;
}
