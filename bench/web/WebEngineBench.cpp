// The full web engine: the first paint of a local page (load to the first drawing of the
// finished page into the view tree), and the frame time of the menu with a web view open over
// it, against the 16.7 ms budget of a 60 Hz frame. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "gfx/BitmapContext.h"
#include "host/GtkRuntime.h"
#include "host/HeadlessHost.h"
#include "host/WebKitEngine.h"
#include "shell/SolvraAppDelegate.h"
#include "support/FrameTimes.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/WebView.h"
#include "support/ScratchHome.h"

namespace {

// A page of the kind the in-app pages are: a styled heading, text, a list and a form.
const char* kLocalPage = R"(<!DOCTYPE html><html><head><style>
body { margin: 0; font: 14px sans-serif; color: #333; background: #fff; }
h1 { background: #0b3d6e; color: #fff; margin: 0; padding: 12px; font-size: 20px; }
li { padding: 6px 12px; border-bottom: 1px solid #ddd; }
input { margin: 12px; width: 200px; }
</style></head><body><h1>Kundeservice</h1><ul>)"
                         R"(<li>Betal regninger</li><li>Overfør penger</li><li>eFaktura</li><li>Kort</li><li>Sparing</li>)"
                         R"(</ul><form><input name="amount" placeholder="Beløp"></form></body></html>)";

class Finished : public ui::WebViewDelegate {
public:
    void webViewDidFinishLoad(ui::WebView&) override { done = true; }
    void webViewDidFailLoadWithError(ui::WebView&, const core::Error&) override { done = true; }
    bool done = false;
};

bool load(ui::WebView& web, Finished& finished) {
    // The same object serves every load, so the flag left by the last one must be cleared or the
    // wait would end at once.
    finished.done = false;
    // No base URL is given; the page carries its own styles and refers to no other files.
    web.loadHTMLString(kLocalPage, std::nullopt);
    return host::GtkRuntime::runUntil([&] { return finished.done; }, 10);
}

// One web view is reused for all iterations, so its creation is not timed. Each iteration covers a
// new load, the layout and the drawing into a 640 × 920 pixel bitmap.
void BM_FirstPaintOfALocalPage(benchmark::State& state) {
    auto web = std::make_shared<ui::WebView>(gfx::Rect(0, 0, 320, 460));
    auto finished = std::make_shared<Finished>();
    web->setDelegate(finished);
    gfx::BitmapContext bitmap({320, 460}, 2);
    for (auto _ : state) {
        if (!load(*web, *finished)) {
            state.SkipWithError("the page did not load");
            return;
        }
        // The view is in no window here, so its layout is run by hand before it is drawn.
        web->layoutIfNeeded();
        ui::Renderer::render(*web, bitmap.context());
        cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
    }
}
BENCHMARK(BM_FirstPaintOfALocalPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MenuFrameWithAWebViewOpen(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count, so
    // the shared application is reset before each launch.
    ui::Application::shared().reset();
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    headless.launch(std::make_shared<SolvraAppDelegate>());
    auto window = headless.window();
    // From y = 64 down to 480, the bottom of the screen, so the top 64 points of the menu stay
    // uncovered.
    auto web = std::make_shared<ui::WebView>(gfx::Rect(0, 64, 320, 416));
    auto finished = std::make_shared<Finished>();
    web->setDelegate(finished);
    window->addSubview(web);
    if (!load(*web, *finished)) {
        state.SkipWithError("the page did not load");
        return;
    }
    gfx::BitmapContext bitmap({320, 480}, 2);
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Pending GTK events are handled inside the timed part, so the work they cause on this
        // thread counts towards the frame.
        host::GtkRuntime::runPending();
        // The page does not change between frames, so the view is told by hand that it needs
        // display.
        web->engineNeedsDisplay();
        bitmap.context().clearRect(gfx::Rect(0, 0, 320, 480));
        ui::Renderer::renderScreen(*window, bitmap.context());
        cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The samples are moved out, so the vector must not be used after this.
    benchsupport::setFrameCounters(state, std::move(frames));
    // Takes the web view out of the menu's window again before the host goes away at the end of
    // the function.
    web->removeFromSuperview();
}
// At least two seconds of measuring: about 120 frames if each took the whole 16.7 ms.
BENCHMARK(BM_MenuFrameWithAWebViewOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Comes first, so that the engine and the app code start with the scratch home already in
    // place.
    benchsupport::useScratchHome();
    // Without a display nothing is measured, and the exit status of 1 tells a calling script so.
    if (!host::WebKitEngine::installIfDisplayed()) {
        std::fprintf(stderr, "No display: run under xvfb-run\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
