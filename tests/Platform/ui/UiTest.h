/*
 * Gives UI tests a common fixture that isolates shared UI state and controls time, plus a
 * controller that records its life cycle. SetUp installs a manual clock and resets the singletons;
 * tests then move time with advance(), which also runs the work that has come due. Controllers
 * given the same journal write into one list, so the order of calls across them can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace uitest {

// A fresh application, screen and animation state on a manual clock for every test.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = core::ManualClock::install();
        reset();
    }
    void TearDown() override {
        // Pending work runs before the reset, so that it cannot change the state of the next test
        // afterwards.
        core::RunLoop::main().runUntilIdle();
        reset();
    }
    static void reset() {
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
    }
    // A visible key window showing the controller.
    std::shared_ptr<ui::Window> showInWindow(const std::shared_ptr<ui::ViewController>& root) {
        auto window = std::make_shared<ui::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
    // Moves the clock in one jump and then drains the main loop. Changing the clock alone would
    // leave timers and animations unprocessed, so tests check results after this call.
    void advance(double seconds) {
        clock->advance(seconds);
        core::RunLoop::main().runUntilIdle();
    }
    void runUntilIdle() { core::RunLoop::main().runUntilIdle(); }

    std::shared_ptr<core::ManualClock> clock;
};

// A controller that writes its life-cycle calls into a shared journal as "<name>.<call>".
class JournalController : public ui::ViewController {
public:
    // The journal must not be null, since note() dereferences it unchecked. Shared ownership keeps
    // it alive as long as a controller can still write to it.
    JournalController(std::string name, std::shared_ptr<std::vector<std::string>> journal)
        : name_(std::move(name)), journal_(std::move(journal)) {}

    std::string className() const override { return "JournalController"; }
    void viewDidLoad() override { note("viewDidLoad"); }
    // An animated call gets the suffix "(a)", as in "A.willAppear(a)", so a wrong flag fails the
    // same comparison as a wrong order.
    void viewWillAppear(bool animated) override { note(std::string("willAppear") + (animated ? "(a)" : "")); }
    void viewDidAppear(bool animated) override { note(std::string("didAppear") + (animated ? "(a)" : "")); }
    void viewWillDisappear(bool animated) override { note(std::string("willDisappear") + (animated ? "(a)" : "")); }
    void viewDidDisappear(bool animated) override { note(std::string("didDisappear") + (animated ? "(a)" : "")); }
    void viewDidUnload() override { note("viewDidUnload"); }

    const std::string& name() const { return name_; }

private:
    void note(const std::string& call) { journal_->push_back(name_ + "." + call); }
    std::string name_;
    std::shared_ptr<std::vector<std::string>> journal_;
};

}  // namespace uitest
