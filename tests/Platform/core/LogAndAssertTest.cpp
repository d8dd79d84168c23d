#include <gtest/gtest.h>

#include <thread>

#include "core/Assert.h"
#include "core/Log.h"

TEST(LogCapture, CollectsLinesFromEveryThreadAndRestoresTheSink) {
    core::LogCapture outer;
    {
        core::LogCapture inner;
        core::Log::write("from main");
        std::thread([] { core::Log::warning("from worker"); }).join();
        EXPECT_TRUE(inner.contains("from main"));
        EXPECT_EQ(inner.count("from"), 2u);
    }
    core::Log::write("after");
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"after"});
}

TEST(Assertions, RecordAndContinueKeepsFileLineAndMessage) {
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    core::LogCapture log;
    bool reached = false;
    SOLVRA_ASSERT(1 + 1 == 3, "arithmetic broke");
    reached = true;
    auto records = core::Assertions::recorded();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].file.find("LogAndAssertTest.cpp"), std::string::npos);
    EXPECT_GT(records[0].line, 0);
    EXPECT_EQ(records[0].message, "arithmetic broke");
    EXPECT_TRUE(reached);
    EXPECT_TRUE(log.contains("assertion failed: arithmetic broke"));
    core::Assertions::setMode(core::AssertMode::Abort);
}

TEST(Assertions, AbortModeStopsTheProcess) {
    EXPECT_DEATH(SOLVRA_ASSERT(false, "stop here"), "stop here");
}
