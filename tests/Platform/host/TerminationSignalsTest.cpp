/*
 * Raises SIGTERM and then SIGINT inside a running headless app and checks that the run ends by the
 * normal termination path. The delegate's count and the posted notification must each show one
 * termination, after which the signal's default action must be restored.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "host/HeadlessHost.h"
#include "host/TerminationSignals.h"
#include "ui/Application.h"

namespace {

class Terminating : public ui::ApplicationDelegate {
public:
    void applicationWillTerminate(ui::Application&) override { ++terminations; }
    int terminations = 0;
};

// A termination signal during a run ends it through the app's will-terminate path, on the main
// loop, and leaves the process alive to return from main.
TEST(TerminationSignals, SIGTERMAndSIGINTEndTheRunThroughWillTerminate) {
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        ui::Application::shared().reset();
        auto delegate = std::make_shared<Terminating>();
        int posted = 0;
        {
            // The inner scope destroys the host before the checks below, which include the signal
            // action it leaves behind.
            host::HeadlessHost headless;
            ASSERT_TRUE(headless.launch(delegate));
            auto observer = core::NotificationCenter::defaultCenter().addObserver(
                ui::Application::kWillTerminateNotification, nullptr, [&](const core::Notification&) { ++posted; });

            // Posted rather than raised here, so the signal arrives once run() is turning the
            // loop.
            core::RunLoop::main().post([number] { ::raise(number); });
            // If the signal fails to end the run, this stops the loop after 20 seconds and the
            // counts fail instead of the test hanging. It is cancelled so that it cannot stop the
            // second signal's run.
            auto watchdog = core::RunLoop::main().schedule(20, [] { core::RunLoop::main().stop(); });
            headless.run();
            watchdog->cancel();
        }
        EXPECT_EQ(delegate->terminations, 1);
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::NotRunning);
        struct sigaction after {};
        ::sigaction(number, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << "the default action is back once the host is gone";
    }
    ui::Application::shared().reset();
}

}  // namespace
