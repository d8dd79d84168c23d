#include "host/WindowHost.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "host/TerminationSignals.h"
#include "gfx/Context.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/DisplayState.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace host {

WindowHost::WindowHost() : WindowHost(Options{}) {}

WindowHost::WindowHost(Options options) : options_(std::move(options)) {}

WindowHost::~WindowHost() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

core::Result<void> WindowHost::open() {
    // SIGTERM and SIGINT are the run loop's (TerminationSignals), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return core::Error::make(kErrorDomain, 1, SDL_GetError());
    sdlStarted_ = true;
    auto& screen = ui::Screen::main();
    screen.setTall(options_.tallScreen);
    gfx::Rect bounds = screen.bounds();
    scale_ = options_.scale;
    if (scale_ <= 0) {
        SDL_Rect usable{};
        scale_ = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h >= bounds.height() * 2 ? 2 : 1;
    }
    int w = int(bounds.width() * scale_), h = int(bounds.height() * scale_);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return core::Error::make(kErrorDomain, 2, SDL_GetError());
    SDL_StartTextInput();
    return {};
}

int WindowHost::run(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options) {
    auto& app = ui::Application::shared();
    // A termination signal ends the loop as closing the window does.
    TerminationSignals::install([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    if (!app.launch(std::move(delegate), options)) {
        TerminationSignals::uninstall();
        return 1;
    }
    bool running = true;
    std::uint64_t drawn = ~std::uint64_t{0};
    long drawnMinute = -1;  // the status bar's clock
    while (running) {
        core::RunLoop::main().runUntilIdle();
        long minute = static_cast<long>(core::Clock::shared()->now() / 60);
        if (ui::DisplayState::generation() != drawn || ui::Animator::hasRunningAnimations() || minute != drawnMinute) {
            draw();
            drawn = ui::DisplayState::generation();
            drawnMinute = minute;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMilliseconds())) {
            handle(event, running);
            while (running && SDL_PollEvent(&event)) handle(event, running);
        }
    }
    app.terminate();
    TerminationSignals::uninstall();
    return 0;
}

// Until the next timer, a frame while something moves, and at most a tenth of a second.
int WindowHost::waitMilliseconds() const {
    if (ui::Animator::hasRunningAnimations()) return 16;
    core::TimeInterval next = 0;
    if (!core::RunLoop::main().nextTimerTime(next)) return 100;
    double ms = (next - core::Clock::shared()->now()) * 1000;
    return std::clamp(int(std::ceil(ms)), 0, 100);
}

void WindowHost::handle(const SDL_Event& event, bool& running) {
    auto& app = ui::Application::shared();
    auto window = app.keyWindow();
    auto point = [this](int x, int y) { return gfx::Point(x / scale_, y / scale_); };
    switch (event.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: app.resignActive(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: app.becomeActive(); break;
                case SDL_WINDOWEVENT_MINIMIZED: app.enterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED: app.enterForeground(); break;
                case SDL_WINDOWEVENT_EXPOSED: ui::DisplayState::noteChange(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || !window) break;
            mouseDown_ = true;
            window->sendTouch(ui::TouchPhase::Began, point(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && window) window->sendTouch(ui::TouchPhase::Moved, point(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            if (window) window->sendTouch(ui::TouchPhase::Ended, point(event.button.x, event.button.y));
            break;
        case SDL_TEXTINPUT:
            if (auto first = ui::Responder::firstResponder()) first->insertText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (auto first = ui::Responder::firstResponder()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) first->deleteBackward();
                else if (event.key.keysym.sym == SDLK_RETURN) first->insertText("\n");
            }
            break;
        default: break;
    }
}

void WindowHost::draw() {
    auto window = ui::Application::shared().keyWindow();
    void* pixels = nullptr;
    int pitch = 0;
    if (!window || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    int w = int(window->bounds().width() * scale_), h = int(window->bounds().height() * scale_);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w, h, pitch);
    cairo_t* cr = cairo_create(surface);
    {
        gfx::Context context(cr);
        context.scale(scale_, scale_);
        ui::Renderer::renderScreen(*window, context);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    SDL_UnlockTexture(texture_);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace host
