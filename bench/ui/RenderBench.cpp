// Renders a 320 × 480 window of 200 views (labels, images, rounded rectangles) per frame and
// reports the median frame time next to the 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "gfx/BitmapContext.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/View.h"
#include "ui/Window.h"
#include "support/MedianRatioReporter.h"

namespace {

// About 16.67 ms. The median is divided by it, so a ratio above 1 means that the median frame
// misses 60 Hz.
constexpr double kBudgetMs = 1000.0 / 60.0;

// A view that draws an image into its bounds.
class ImageTile : public ui::View {
public:
    ImageTile(const gfx::Rect& frame, std::shared_ptr<gfx::Image> image) : View(frame), image_(std::move(image)) {}
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override { context.drawImage(*image_, rect); }

private:
    std::shared_ptr<gfx::Image> image_;
};

// An @2x icon of the tile's size, as image views mostly show their images.
std::shared_ptr<gfx::Image> makeIcon() {
    gfx::BitmapContext bitmap({30, 22}, 2);
    auto& c = bitmap.context();
    c.setFillColor(gfx::Color(0.2, 0.5, 0.8));
    // The disc spans x 4 to 26 and the bar x 9 to 21, so both are centred on (15, 11), the middle
    // of the 30 × 22 tile.
    c.fillEllipse(gfx::Rect(4, 0, 22, 22));
    c.setFillColor(gfx::Color::white());
    c.fillRect(gfx::Rect(9, 9, 12, 4));
    return bitmap.makeImage();
}

// 20 rows of 10 cells: a label, an image and a rounded rectangle in turn.
std::shared_ptr<ui::Window> makeWindow() {
    auto window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->setHidden(false);
    window->setBackgroundColor(gfx::Color::white());
    auto icon = makeIcon();
    for (int i = 0; i < 200; ++i) {
        // The integer division gives the row: i = 57 lands in column 7 of row 5, at (225, 121).
        // Steps of 32 and 24 fill the 320 × 480 window exactly and leave 2 points between cells.
        gfx::Rect cell((i % 10) * 32.0 + 1, (i / 10) * 24.0 + 1, 30, 22);
        std::shared_ptr<ui::View> view;
        // Ten cells a row is one more than a multiple of three, so the kinds shift by one column
        // from row to row. Over 200 cells this makes 67 labels, 67 images and 66 rectangles.
        switch (i % 3) {
            case 0: {
                auto label = std::make_shared<ui::Label>(cell);
                label->setText("NOK " + std::to_string(i));
                label->setFont(gfx::Font::systemFont(9));
                view = label;
                break;
            }
            case 1: view = std::make_shared<ImageTile>(cell, icon); break;
            default:
                view = std::make_shared<ui::View>(cell);
                view->setBackgroundColor(gfx::Color::fromWhite(0.863));
                view->layer().setCornerRadius(6);
                view->layer().setBorderWidth(1);
                view->layer().setBorderColor(gfx::Color::fromWhite(0.4));
                break;
        }
        window->addSubview(view);
    }
    return window;
}

void RenderFrame(benchmark::State& state) {
    double scale = double(state.range(0));
    // Built outside the loop, so the frames time drawing and not the making of views.
    auto window = makeWindow();
    gfx::BitmapContext bitmap({320, 480}, scale);
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bitmap.context().clearRect(gfx::Rect(0, 0, 320, 480));
        ui::Renderer::render(*window, bitmap.context());
        // Cairo may put off drawing, so the flush has to come before the clock is read.
        cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    // With an even count this takes the upper of the two middle values: of 4 frames, the third
    // fastest.
    double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["budget_ratio"] = median / kBudgetMs;
}

// The argument is the scale: at 2 the bitmap has 640 × 960 pixels, four times as many as at 1.
BENCHMARK(RenderFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    // The counter name must match the one RenderFrame sets, and the benchmark names its function
    // and argument.
    return benchsupport::runAndCompare(argc, argv,
                                       {{"200-view frame at scale 1", "RenderFrame/1", "", kBudgetMs / 1000, "median_ms"},
                                        {"200-view frame at scale 2", "RenderFrame/2", "", kBudgetMs / 1000, "median_ms"}},
                                       {"--benchmark_repetitions=3"});
}
