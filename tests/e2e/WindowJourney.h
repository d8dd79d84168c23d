#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "WindowClick.h"
#include "host/Driver.h"
#include "host/WindowHost.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/VirtualDisplay.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace journey {

// The app in its window on a display of its own, on the demo peers, web pages drawn by the web
// engine. Skipped where no display can be started.
class WindowJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!testsupport::VirtualDisplay::ensure(reason)) GTEST_SKIP() << reason;
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        install();
        demo = std::make_unique<testsupport::DemoPeers>();
        window = std::make_unique<host::WindowHost>(host::WindowHost::Options{"Solvra", false, 1});
        auto opened = window->open();
        ASSERT_TRUE(opened) << opened.error().localizedDescription();
    }
    void TearDown() override {
        ui::WebView::setEngineFactory(nullptr);
        ui::AlertView::dismissAllWithoutNotifying();
        uninstall();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    // What the journey needs installed before the peers and the window are there, and removed
    // again once its alerts are gone.
    virtual void install() {}
    virtual void uninstall() {}
    // One turn of the window's loop.
    virtual void turn() { window->turn(); }

    // Turns the window's loop until the condition holds (at most `seconds` of real time).
    bool turnUntil(const std::function<bool()>& condition, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end) turn();
        return condition();
    }
    void settle() {
        for (int i = 0; i < 25; ++i) turn();
    }
    bool click(gfx::Point point) { return clickInWindow(point); }

    host::Driver driver;
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::unique_ptr<host::WindowHost> window;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

}  // namespace journey
