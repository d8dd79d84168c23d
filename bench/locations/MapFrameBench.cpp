// The locator's frames against the 16.7 ms budget of a 60 Hz frame: the map with 500 pins in
// view (adding them, stacking included, then drawing the frame), and the list's first frame
// over 5,000 places (loading the list, setting the content, sorting by distance, laying out and
// drawing). Each iteration is one frame; the median frame is reported next to the budget, the
// worst among the counters, and for the map the share of the frame that adding and stacking take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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
#include "support/FrameTimes.h"
#include "support/MedianRatioReporter.h"
#include "ui/Renderer.h"
#include "ui/Window.h"

namespace {

const gfx::Rect kScreen(0, 0, 320, 480);
constexpr double kScale = 2;

// A home of its own, and the resources of the checkout.
std::string makeHome() {
    char folder[] = "/tmp/solvra-bench-map-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    setenv("SOLVRA_HOME", folder, 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_SOURCE_DIR "/Resources", 1);
    return folder;
}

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

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void drawFrame(ui::Window& window, gfx::BitmapContext& bitmap) {
    bitmap.context().clearRect(kScreen);
    ui::Renderer::render(window, bitmap.context());
    cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
}

void MapFrameWith500Pins(benchmark::State& state) {
    auto all = places(500, 0.06);
    auto window = std::make_shared<ui::Window>(kScreen);
    window->setHidden(false);
    auto map = std::make_shared<AIMapView>(kScreen);
    map->becomeOwnDelegate();
    window->addSubview(map);
    map->setRegion({{59.9, 10.75}, {0.07, 0.07}});
    gfx::BitmapContext bitmap(kScreen.size, kScale);
    std::vector<double> frames;
    double addingShare = 0;  // of the frame, summed over the frames
    std::size_t visible = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<geo::Annotation>> annotations;
        for (const auto& place : all) annotations.push_back(std::make_shared<ServiceLocationAnnotation>(place));
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        map->addAnnotations(annotations);
        const double adding = millisecondsSince(start);
        drawFrame(*window, bitmap);
        frames.push_back(millisecondsSince(start));
        addingShare += adding / frames.back();
        state.PauseTiming();
        visible = 0;
        for (const auto& view : map->annotationContainer()->subviews())
            if (!view->isHidden() && view->frame().intersects(map->bounds())) ++visible;
        map->removeAnnotations(annotations);
        state.ResumeTiming();
    }
    if (visible != all.size()) state.SkipWithError("not every pin is in view");
    benchsupport::setFrameCounters(state, frames);
    state.counters["adding_share"] = frames.empty() ? 0 : addingShare / double(frames.size());
}

void ListFirstFrameOver5000Places(benchmark::State& state) {
    auto all = places(5000, 8.0);
    auto window = std::make_shared<ui::Window>(kScreen);
    window->setHidden(false);
    gfx::BitmapContext bitmap(kScreen.size, kScale);
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto list = AIMapTableView::loadFromInterface();
        if (!list) {
            state.SkipWithError("the list's interface file did not load");
            break;
        }
        list->setFrame(kScreen);
        window->addSubview(list);
        list->setListContent(all);
        list->setUserLocationPosition({59.9139, 10.7522});
        drawFrame(*window, bitmap);
        frames.push_back(millisecondsSince(start));
        state.PauseTiming();
        list->removeFromSuperview();
        state.ResumeTiming();
    }
    benchsupport::setFrameCounters(state, frames);
}

BENCHMARK(MapFrameWith500Pins)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ListFirstFrameOver5000Places)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeHome();
    core::RunLoop::main().claimCurrentThread();
    LocatorClasses::registerAll();
    const double budget = benchsupport::kFrameBudgetMs / 1000;
    const int status = benchsupport::runAndCompare(
        argc, argv,
        {{"median map frame, 500 pins in view", "MapFrameWith500Pins", "", budget, "median_ms"},
         {"median first list frame, 5,000 places", "ListFirstFrameOver5000Places", "", budget, "median_ms"}});
    std::filesystem::remove_all(home);
    return status;
}
