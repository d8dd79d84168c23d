#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Result.h"
#include "core/Value.h"
#include "ui/ApplicationDelegate.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

namespace host {

// The app in a phone-sized GTK window: the view tree is drawn with Cairo into a drawing area,
// the mouse acts as a finger, typed text goes to the first responder, the window is redrawn
// when something changed or moves, and focus changes and closing drive the application's life
// cycle; SIGTERM and SIGINT end it as closing does. Web views show their pages with the full
// web engine. Everything else happens in the ui layer, which is tested headless.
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

    // Errors of opening the window: GTK's reason.
    static constexpr const char* kErrorDomain = "host.Window";

    // Opens the window; an error with the reason when there is no display.
    core::Result<void> open();
    // Launches the app and runs until the window is closed; answers the exit status.
    int run(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options = {});

    // run() in steps, for drivers: launch shows the window (false when the app declines),
    // each turn runs the main loop's tasks, redraws what changed and waits for events (at most
    // until the next timer, a fiftieth of a second), until the window is closed.
    bool launch(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options = {});
    void turn();
    bool isRunning() const { return running_; }
    // The window's pixels as the display shows them, as a PNG.
    bool screenshot(const std::string& path) const;

    // The window's handlers (GTK's signal callbacks).
    void paint(cairo_t* cr);
    void pointer(int phase, double x, double y);
    void key(unsigned keyval);
    void close() { running_ = false; }

private:
    int waitMilliseconds() const;

    Options options_;
    double scale_ = 1;
    GtkWidget* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    bool mouseDown_ = false;
    std::atomic<bool> running_ = false;
    std::uint64_t drawn_ = ~std::uint64_t{0};
    long drawnMinute_ = -1;  // the status bar's clock
};

}  // namespace host
