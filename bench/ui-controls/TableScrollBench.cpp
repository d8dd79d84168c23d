// Scrolls a 1,000-row table through its whole height at 60 frames a second on the manual
// clock. Each frame moves the offset (the table lays out its cells, asking the data source for
// the rows that come into view) and draws the window; the median and worst frame times are
// reported next to the 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "gfx/BitmapContext.h"
#include "ui/Renderer.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "support/FrameTimes.h"
#include "support/MedianRatioReporter.h"

namespace {

constexpr std::size_t kRows = 1000;

class Rates : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return kRows; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath p) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Rate");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "Rate");
        cell->textLabel()->setText("Currency " + std::to_string(p.row));
        cell->detailTextLabel()->setText(std::to_string(100 + p.row % 900) + "," + std::to_string(10 + p.row % 90));
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath p) override {
        cell.setBackgroundColor(p.row % 2 ? gfx::Color::fromWhite(0.961) : gfx::Color::fromWhite(0.996));
    }
};

void ScrollThrough(benchmark::State& state) {
    double scale = double(state.range(0));
    double step = double(state.range(1));  // points per frame
    auto clock = core::ManualClock::install();
    auto rates = std::make_shared<Rates>();
    auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->setHidden(false);
    auto table = std::make_shared<ui::TableView>(gfx::Rect(0, 64, 320, 416));
    table->setDataSource(rates);
    table->setTableDelegate(rates);
    window->addSubview(table);
    table->reloadData();
    gfx::BitmapContext bitmap({320, 480}, scale);
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        table->setContentOffset({0, 0});
        double end = table->maximumOffset().y;
        for (double y = 0; y < end + step; y += step) {
            auto start = std::chrono::steady_clock::now();
            clock->advance(1.0 / 60);
            table->setContentOffset({0, std::min(y, end)});
            bitmap.context().clearRect(gfx::Rect(0, 0, 320, 480));
            ui::Renderer::render(*window, bitmap.context());
            cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    benchsupport::setFrameCounters(state, frames);
}

}  // namespace

// At scale 1 and 2, scrolling 20 and 60 points per frame (1,200 and 3,600 points per second).
BENCHMARK(ScrollThrough)->Args({1, 20})->Args({2, 20})->Args({2, 60})->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<benchsupport::Comparison> comparisons;
    for (const char* args : {"1/20", "2/20", "2/60"}) {
        comparisons.push_back({std::string("median frame, scale/points per frame ") + args, std::string("ScrollThrough/") + args,
                               "", benchsupport::kFrameBudgetMs / 1000, "median_ms"});
    }
    return benchsupport::runAndCompare(argc, argv, comparisons, {"--benchmark_repetitions=3"});
}
