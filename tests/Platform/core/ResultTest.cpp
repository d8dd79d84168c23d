/*
 * Checks core::Result, which holds either a value or a core::Error, and the macros that pass an
 * error up to the caller. The small functions half, check and quarter produce results of both
 * sorts, and the tests read, move, compare and chain them. Reading the side that isn't there ends
 * the process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Result.h"

namespace {

// Code and message both follow from the argument, so two failures with the same code compare equal
// and those with different codes don't.
core::Error failure(long code) { return core::Error::make("core.Example", code, "failed " + std::to_string(code)); }

// An odd value fails with itself as the error code, so half(7) carries code 7 and a test can tell
// which step failed.
core::Result<int> half(int value) {
    if (value % 2) return failure(value);
    return value / 2;
}

core::Result<void> check(bool good) {
    if (!good) return failure(0);
    return {};
}

// Halves twice through SOLVRA_TRY_ASSIGN; the first failure ends the chain.
core::Result<std::string> quarter(int value, std::vector<int>& steps) {
    // An odd value makes quarter return here with half's error, before anything is added to steps.
    SOLVRA_TRY_ASSIGN(const int once, half(value));
    steps.push_back(once);
    SOLVRA_TRY_ASSIGN(const int twice, half(once));
    steps.push_back(twice);
    // Zero is even and gets through both halvings, so it fails only here, with two steps recorded
    // and code 0.
    SOLVRA_TRY(check(twice != 0));
    return std::to_string(twice);
}

}  // namespace

TEST(Result, HoldsAValueOrAnError) {
    const core::Result<int> good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(static_cast<bool>(good));
    EXPECT_EQ(*good, 4);
    EXPECT_EQ(good.valueOr(-1), 4);

    const core::Result<int> bad = half(7);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), failure(7));
    EXPECT_EQ(bad.valueOr(-1), -1);
    // take gives an optional, with nullopt in place of the error.
    EXPECT_EQ(half(7).take(), std::nullopt);
    EXPECT_EQ(half(6).take(), 3);

    // A move-only value moves out.
    core::Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    // The move is needed because a unique_ptr can't be copied.
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 5);

    EXPECT_TRUE(check(true).ok());
    EXPECT_EQ(check(false).error().localizedDescription(), "failed 0");
}

TEST(Result, ComparesWithValuesAndOtherResults) {
    EXPECT_EQ(half(8), 4);
    EXPECT_NE(half(8), 3);
    EXPECT_NE(half(7), 7);  // a failure equals no value, not even its own code
    EXPECT_EQ(half(8), half(8));
    EXPECT_NE(half(8), half(4));
    EXPECT_EQ(half(7), half(7));
    EXPECT_NE(half(7), half(9));
    // The same number as an error code and as a value doesn't make two results equal.
    EXPECT_NE(half(7), core::Result<int>(7));
    EXPECT_EQ(std::optional<int>(4), half(8));
}

TEST(Result, TryReturnsTheFirstErrorAndStopsTheChain) {
    struct Case {
        int value;
        std::vector<int> steps;
        std::optional<std::string> result;
        long errorCode;
    };
    // 12 gives 6 and then 3. 6 gives 3, which is odd, so the second halving fails with code 3
    // after one step. 5 fails at once and leaves steps empty.
    const Case cases[] = {
        {12, {6, 3}, "3", 0},
        {6, {3}, std::nullopt, 3},
        {5, {}, std::nullopt, 5},
        {0, {0, 0}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        std::vector<int> steps;
        auto result = quarter(c.value, steps);
        EXPECT_EQ(steps, c.steps) << c.value;
        if (c.result) {
            ASSERT_TRUE(result.ok()) << c.value;
            EXPECT_EQ(*result, *c.result);
        } else {
            ASSERT_FALSE(result.ok()) << c.value;
            EXPECT_EQ(result.error().code(), c.errorCode) << c.value;
        }
    }
}

TEST(Result, ReadingTheWrongSideIsAProgrammingError) {
    // EXPECT_DEATH runs the statement in a child process and matches the text against its error
    // output, so the test run itself goes on.
    EXPECT_DEATH((void)*half(3), "the value of a failed result was read");
    EXPECT_DEATH((void)half(4).error(), "the error of a good result was read");
}
