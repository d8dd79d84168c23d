// The menu while its card carousel pages from the first card to the last: each frame moves the
// wall (which places and reuses its cards, and draws the account fronts with their bars) and
// draws the whole menu. The median frame time is reported next to the 16.7 ms budget of a 60 Hz
// frame, with the worst frame among the counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/Classes/campaigns/FakeCampaignBalanceService.h"
#include "VuzoRed/APCoreData.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "campaigns/CampaignAccounts.h"
#include "campaigns/CampaignMenuHooks.h"
#include "core/Clock.h"
#include "core/JSON.h"
#include "core/RunLoop.h"
#include "gfx/BitmapContext.h"
#include "quick-balance/BizBalanceInApp.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizLocalizedData.h"
#include "shell/SolvraAppDelegate.h"
#include "support/FrameTimes.h"
#include "support/MedianRatioReporter.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Window.h"

namespace {

constexpr int kAccounts = 4;

std::string makeHome() {
    char folder[] = "/tmp/solvra-bench-carousel-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    setenv("SOLVRA_HOME", folder, 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_SOURCE_DIR "/Resources", 1);
    return folder;
}

// Quick balance active with ready account fronts: two information cards, the accounts and the
// settings card.
void showAccounts(AICampaignView& area, const std::shared_ptr<FakeCampaignBalanceService>& service) {
    service->activated = true;
    service->frontStatuses.assign(kAccounts, BizBalanceInAppAccount::Ready);
    area.setBalanceService(service);
    // The account list asks for the card feeds: a run without feeds, so that nothing leaves the machine.
    area.setLoaderFactory([] {
        auto loader = std::make_shared<BizCampaign>();
        loader->setLocalizedData(std::make_shared<BizLocalizedData>("/nonexistent/LocalizedData.plist"));
        return loader;
    });
    std::string list;
    for (int i = 0; i < kAccounts; ++i)
        list += std::string(i ? "," : "") + R"({"name":"Konto )" + std::to_string(i + 1) +
                R"(","currency":"NOK","id":"K)" + std::to_string(i) + R"("})";
    auto shared = BizBalanceInApp::sharedInstance();
    shared->fetchedAccounts(core::JSON::read(R"({"accountList":[)" + list + "]}").value());
    for (int i = 0; i < shared->getAbsoluteNumAccounts(); ++i) {
        if (!shared->isAccountActivated(i)) shared->toggleAccount(i);
    }
    for (int i = 0; i < kAccounts; ++i) {
        auto account = CampaignAccounts::account(i);
        shared->fetchedTransactionSumBalance(
            core::JSON::read(R"({"transactionSum":{"credit":"32150","debet":"-18712.40"},)"
                             R"("balance":{"balance":"24531.75","balanceNOK":"24531.75"}})")
                .value(),
            *account);
        account->setCardFrontStatus(BizBalanceInAppAccount::Ready);
    }
    area.bizBalanceInAppUpdated();
}

// The menu on show in its window, made once for every run.
struct Menu {
    std::shared_ptr<core::ManualClock> clock = core::ManualClock::install();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<AIMenuViewController> menu = std::make_shared<AIMenuViewController>();
    std::shared_ptr<FakeCampaignBalanceService> service = std::make_shared<FakeCampaignBalanceService>();
    std::shared_ptr<AICampaignView> area;

    Menu() {
        window->makeKeyAndVisible();
        window->setRootViewController(std::make_shared<AIAppletTransitionViewController>(menu));
        core::RunLoop::main().runUntilIdle();
        auto connection = AIMenuCampaignDelegate::of(*menu);
        area = connection ? connection->campaignView() : nullptr;
        if (area) showAccounts(*area, service);
        window->layoutIfNeeded();
    }
};

std::unique_ptr<Menu> shown;

void CarouselPages(benchmark::State& state) {
    const double scale = double(state.range(0));
    const double step = double(state.range(1));  // points per frame
    if (!shown->area || shown->area->theCards().size() != kAccounts + 3) {
        state.SkipWithError("cards missing");
        return;
    }
    auto scroll = shown->area->campaignWallView()->scrollView();
    scroll->setContentOffset({0, 0});
    gfx::BitmapContext bitmap({320, 480}, scale);
    ui::Renderer::render(*shown->window, bitmap.context());
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        const double end = scroll->contentSize().width - scroll->bounds().width();
        for (double x = 0; x < end + step; x += step) {
            auto start = std::chrono::steady_clock::now();
            shown->clock->advance(1.0 / 60);
            scroll->setContentOffset({std::min(x, end), 0});
            bitmap.context().clearRect(gfx::Rect(0, 0, 320, 480));
            ui::Renderer::render(*shown->window, bitmap.context());
            cairo_surface_flush(cairo_get_target(bitmap.context().cairo()));
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    benchsupport::setFrameCounters(state, frames);
}

// At scale 1 and 2; 16 points per frame is a slow drag, 48 a flick.
BENCHMARK(CarouselPages)->Args({1, 16})->Args({2, 16})->Args({2, 48})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeHome();
    SolvraAppDelegate::registerClasses();
    CampaignMenuHooks::install();
    shown = std::make_unique<Menu>();
    std::vector<benchsupport::Comparison> comparisons;
    for (const char* args : {"1/16", "2/16", "2/48"}) {
        comparisons.push_back({std::string("median frame, scale/points per frame ") + args,
                               std::string("CarouselPages/") + args, "", benchsupport::kFrameBudgetMs / 1000,
                               "median_ms"});
    }
    const int status = benchsupport::runAndCompare(argc, argv, comparisons, {"--benchmark_repetitions=3"});
    ui::Application::shared().reset();
    shown.reset();
    BizBalanceInApp::resetSharedInstance();
    APCoreData::sharedInstance()->resetInstance();
    std::filesystem::remove_all(home);
    return status;
}
