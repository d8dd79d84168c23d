#pragma once

#include <memory>
#include <string>

#include "core/Value.h"
#include "gfx/Image.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Window.h"

namespace host {

// Runs the app on the main run loop without a display: launches it, runs what it queues, and
// takes screenshots of its key window.
class HeadlessHost {
public:
    struct Options {
        bool tallScreen = false;  // 320 × 568 instead of 320 × 480
        double scale = 1;         // the screen's pixels per point
    };

    HeadlessHost();
    explicit HeadlessHost(Options options);
    // Gives SIGTERM and SIGINT their default action back.
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Tells the delegate the app launched and became active, then runs until idle; answers the
    // delegate's answer. From here on SIGTERM and SIGINT terminate the app on the main loop.
    bool launch(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options = {});
    std::shared_ptr<ui::Window> window() const;

    void runUntilIdle();
    // Runs the main loop until terminate() (from any task or a termination signal).
    void run();
    static void terminate();

    // The key window as drawn now, at the given scale (the screen's when 0).
    std::shared_ptr<gfx::Image> snapshot(double scale = 0) const;
    bool screenshot(const std::string& path, double scale = 0) const;

private:
    Options options_;
};

}  // namespace host
