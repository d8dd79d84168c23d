// The currency converter while both wheels scroll: each frame moves the two wheels (the wheels
// lay out their rows, report new centre rows, and the fields convert anew) and draws the window.
// The median frame time is reported next to the 16.7 ms budget of a 60 Hz frame, with the worst
// frame among the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VuzoRed/APCoreData.h"
#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "currency-and-locations/AICurrencyConverterViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyScreenClasses.h"
#include "gfx/BitmapContext.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/ShellBaseClasses.h"
#include "support/FrameTimes.h"
#include "support/MedianRatioReporter.h"
#include "ui/Renderer.h"
#include "ui/Window.h"

namespace {

const std::vector<std::string> kFlagged{"NO", "EU", "US", "SE", "DK", "GB", "CH", "JP"};
constexpr int kExtra = 22;  // more currencies, with a copied flag each

std::string extraCode(int i) { return {'Q', static_cast<char>('A' + i)}; }

// A home, and a bundle of the app's resources with a flag for every extra currency.
std::string makeBundle() {
    char folder[] = "/tmp/solvra-bench-converter-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    const std::string home = folder;
    setenv("SOLVRA_HOME", home.c_str(), 1);
    const std::string bundle = home + "/Bundle";
    std::filesystem::create_directories(bundle);
    for (const auto& entry : std::filesystem::directory_iterator(SOLVRA_SOURCE_DIR "/Resources"))
        std::filesystem::create_symlink(entry.path(), bundle + "/" + entry.path().filename().string());
    for (int i = 0; i < kExtra; ++i)
        (void)core::FileManager::copy(SOLVRA_SOURCE_DIR "/Resources/US_32.png", bundle + "/" + extraCode(i) + "_32.png");
    setenv("SOLVRA_RESOURCES", bundle.c_str(), 1);
    return home;
}

void storeCurrencies() {
    std::vector<std::string> codes = kFlagged;
    for (int i = 0; i < kExtra; ++i) codes.push_back(extraCode(i));
    std::int64_t priority = 99;
    for (const auto& iso : codes) {
        auto currency = BizCurrency::currency();
        currency->setIso(iso);
        currency->setCurrencyCode(iso + "X");
        currency->setCurrencyName("Valuta " + iso);
        currency->setCountry("Land " + iso);
        const auto rate = *core::Decimal::fromString(std::to_string(priority) + ".25");
        currency->setUnit(core::Decimal::one());
        for (auto set : {&APCurrency::setCashSellPrice, &APCurrency::setCashBuyPrice, &APCurrency::setSellCurrency,
                         &APCurrency::setBuyCurrency})
            (currency.get()->*set)(rate);
        currency->setPriority(priority--);
    }
    BizCurrency::save();
    // Fresh rates: the converter loads them and starts no update.
    BizCurrencyUpdater::sharedInstance()->saveLastUpdated(core::Date::now());
}

void BothWheelsScroll(benchmark::State& state) {
    const double scale = double(state.range(0));
    const double step = double(state.range(1));  // points per frame
    auto clock = core::ManualClock::install();
    auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto converter = std::make_shared<AICurrencyConverterViewController>();
    window->setRootViewController(std::make_shared<AIBaseNavigationController>(converter));
    converter->view();
    core::RunLoop::main().runUntilIdle();
    auto left = converter->pickerTableView()->tableView1();
    auto right = converter->pickerTableView()->tableView2();
    gfx::BitmapContext bitmap({320, 480}, scale);
    // The screen is on show before the wheels move: its first drawing is not a scrolling frame.
    ui::Renderer::render(*window, bitmap.context());
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        const double end = left->maximumOffset().y;
        for (double y = 0; y < end + step; y += step) {
            auto start = std::chrono::steady_clock::now();
            clock->advance(1.0 / 60);
            left->setContentOffset({0, std::min(y, end)});
            right->setContentOffset({0, std::max(0.0, end - y)});
            bitmap.context().clearRect(gfx::Rect(0, 0, 320, 480));
            ui::Renderer::render(*window, bitmap.context());
            cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (converter->currencies().size() != kFlagged.size() + kExtra) state.SkipWithError("currencies missing");
    benchsupport::setFrameCounters(state, frames);
}

// At scale 1 and 2; 11 points per frame is a calm turn of the wheels, 44 a flick.
BENCHMARK(BothWheelsScroll)->Args({1, 11})->Args({2, 11})->Args({2, 44})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeBundle();
    ShellBaseClasses::registerAll();
    CurrencyScreenClasses::registerAll();
    storeCurrencies();
    std::vector<benchsupport::Comparison> comparisons;
    for (const char* args : {"1/11", "2/11", "2/44"}) {
        comparisons.push_back({std::string("median frame, scale/points per frame ") + args,
                               std::string("BothWheelsScroll/") + args, "", benchsupport::kFrameBudgetMs / 1000,
                               "median_ms"});
    }
    const int status = benchsupport::runAndCompare(argc, argv, comparisons, {"--benchmark_repetitions=3"});
    APCoreData::sharedInstance()->resetInstance();
    std::filesystem::remove_all(home);
    return status;
}
