#include <gtest/gtest.h>

#include <memory>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "support/TemporaryHome.h"

namespace {

// Every test runs with its own temporary home folder, and leaves no queued task,
// timer or manual clock behind for the next test.
class HomePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { home_ = std::make_unique<testsupport::TemporaryHome>(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        wakeManualSleepers();
        core::RunLoop::main().reset();
        core::Clock::setShared(std::make_shared<core::RealClock>());
        home_.reset();
    }
    // A worker asleep on the test's manual clock would sleep for ever once the clock is gone.
    static void wakeManualSleepers() {
        auto manual = std::dynamic_pointer_cast<core::ManualClock>(core::Clock::shared());
        if (!manual) return;
        while (auto due = manual->earliestSleeperDue()) {
            if (*due <= manual->now()) break;
            manual->setNow(*due);
        }
    }
    std::unique_ptr<testsupport::TemporaryHome> home_;
};

}  // namespace

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    // Tests leave worker threads behind; death tests must not fork a threaded process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest);
    const int result = RUN_ALL_TESTS();
    // A worker a test left running must not outlive the statics it posts to.
    core::RunLoop::main().runUntil([] { return core::Thread::runningDetachedCount() == 0; }, 10);
    core::RunLoop::main().reset();
    return result;
}
