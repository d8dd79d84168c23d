/*
 * Checks that tasks posted while a batch is open wait for the outermost batch to close, then run
 * on the main loop in posting order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "net/MainQueueBatch.h"

TEST(MainQueueBatch, HoldsTasksUntilItClosesThenRunsThemInOrderWithNestedBatchesInside) {
    std::vector<std::string> ran;
    auto record = [&](std::string name) { return [&ran, name] { ran.push_back(name); }; };
    {
        net::MainQueueBatch outer;
        net::MainQueueBatch::post(record("a"));
        {
            net::MainQueueBatch inner;
            net::MainQueueBatch::post(record("b"));
        }
        net::MainQueueBatch::post(record("c"));
        // The inner batch has closed by now, yet its task must still wait for the outer one.
        core::RunLoop::main().runUntilIdle();
        EXPECT_TRUE(ran.empty());
    }
    net::MainQueueBatch::post(record("d"));
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}
