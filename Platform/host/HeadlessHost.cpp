/*
 * Connects the shared application, screen and main run loop into a host that needs no display.
 * Construction configures the screen, launch installs the signal task before the application
 * starts, and termination ends the application before it stops the loop. Screenshots go through
 * the key window, which may be absent.
 */
#include "host/HeadlessHost.h"

#include "core/Log.h"
#include "core/RunLoop.h"
#include "host/TerminationSignals.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"

namespace host {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : options_(options) {
    ui::Screen::main().setTall(options_.tallScreen);
    ui::Screen::main().setScale(options_.scale);
}

HeadlessHost::~HeadlessHost() { TerminationSignals::uninstall(); }

bool HeadlessHost::launch(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options) {
    // From the launch on, a termination signal ends the app on the main loop.
    TerminationSignals::install([] { terminate(); });
    bool ok = ui::Application::shared().launch(std::move(delegate), options);
    runUntilIdle();
    return ok;
}

std::shared_ptr<ui::Window> HeadlessHost::window() const { return ui::Application::shared().keyWindow(); }

void HeadlessHost::runUntilIdle() {
    core::RunLoop::main().runUntilIdle();
    // Layout comes after the queued tasks, so that it takes in the changes they made to the views.
    if (auto w = window()) w->layoutIfNeeded();
}

void HeadlessHost::run() { core::RunLoop::main().run(); }

void HeadlessHost::terminate() {
    ui::Application::shared().terminate();
    core::RunLoop::main().stop();
}

std::shared_ptr<gfx::Image> HeadlessHost::snapshot(double scale) const {
    auto w = window();
    if (!w) return nullptr;
    // A scale of zero or less falls back to the screen's own; 2 draws two pixels per point
    // whatever the screen has.
    return ui::Renderer::renderScreenToImage(*w, scale > 0 ? scale : ui::Screen::main().scale());
}

bool HeadlessHost::screenshot(const std::string& path, double scale) const {
    auto image = snapshot(scale);
    if (!image) {
        core::Log::warning("screenshot without a key window");
        return false;
    }
    return image->writePNG(path);
}

}  // namespace host
