/*
 * Checks that views and view controllers trip an assertion when used off the main thread. The
 * helper sets core::Assertions to recording, runs the work on a worker thread and returns the
 * messages, then sets Abort again. Mode and records are shared between threads, so each test must
 * leave them as the next one expects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Assert.h"
#include "core/Log.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace {

// The messages of the assertions that `work`, run on a thread of its own, trips.
std::vector<std::string> assertionsOffTheMainThread(const std::function<void()>& work) {
    // Recording lets the work continue after a trip, so one run can collect several messages.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    core::LogCapture log;
    // Joining first guarantees that the worker has finished before its records are read.
    std::thread(work).join();
    std::vector<std::string> messages;
    for (const auto& record : core::Assertions::recorded()) messages.push_back(record.message);
    core::Assertions::clearRecorded();
    core::Assertions::setMode(core::AssertMode::Abort);
    return messages;
}

}  // namespace

TEST(MainThreadCheck, ViewsAndControllersRefuseWorkerThreads) {
    auto view = std::make_shared<ui::View>();
    auto messages = assertionsOffTheMainThread([&] {
        view->setNeedsLayout();
        auto made = std::make_shared<ui::View>();
    });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "setNeedsLayout called off the main thread");
    // Constructing a View gives a single message, and it names Responder rather than View.
    EXPECT_EQ(messages[1], "Responder called off the main thread");

    EXPECT_EQ(assertionsOffTheMainThread([] { ui::ViewController controller; }).size(), 1u);

    // On the main thread nothing trips.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    view->setNeedsLayout();
    view->addSubview(std::make_shared<ui::View>());
    EXPECT_TRUE(core::Assertions::recorded().empty());
    core::Assertions::setMode(core::AssertMode::Abort);
}

TEST(MainThreadCheck, AWorkerThreadStopsInTheAssertion) {
    auto view = std::make_shared<ui::View>();
    // EXPECT_DEATH runs this in a child process, so the abort does not end the test program.
    EXPECT_DEATH(std::thread([&] { view->addSubview(std::make_shared<ui::View>()); }).join(),
                 "called off the main thread");
}
