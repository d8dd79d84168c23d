#pragma once

#include <memory>
#include <string>

#include "core/Result.h"
#include "core/Value.h"
#include "ui/ApplicationDelegate.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace host {

// The app in a phone-sized SDL window: the mouse acts as a finger, typed text goes to the first
// responder, the window is redrawn when something changed or moves, and focus changes and
// closing drive the application's life cycle; SIGTERM and SIGINT end it as closing does. Everything else happens in the ui layer, which is
// tested headless.
class WindowHost {
public:
    struct Options {
        std::string title;  // the window title the app gives
        bool tallScreen = false;
        double scale = 0;  // 0: 2 where the display has room for it, else 1
    };

    WindowHost();
    explicit WindowHost(Options options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Errors of opening the window: SDL's reason.
    static constexpr const char* kErrorDomain = "host.Window";

    // Opens the window; an error with the reason when there is no display.
    core::Result<void> open();
    // Launches the app and runs until the window is closed; answers the exit status.
    int run(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options = {});

private:
    void handle(const SDL_Event& event, bool& running);
    void draw();
    int waitMilliseconds() const;

    Options options_;
    double scale_ = 1;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool mouseDown_ = false;
    bool sdlStarted_ = false;
};

}  // namespace host
