/*
 * Checks that a completion handler is used exactly once: calling it, moving it on or dropping it
 * on purpose is fine, while losing it uncalled or calling it twice raises an assertion. In Abort
 * mode an assertion ends the process, so those cases run first as death tests and then again in
 * recording mode, where the messages can be inspected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CompletionHandler.h"
#include "core/Log.h"

namespace {

using Handler = core::CompletionHandler<void(int)>;

// Records assertions instead of stopping, for the test's duration.
class RecordedAssertions {
public:
    RecordedAssertions() {
        core::Assertions::setMode(core::AssertMode::RecordAndContinue);
        core::Assertions::clearRecorded();
    }
    ~RecordedAssertions() {
        core::Assertions::clearRecorded();
        // Goes back to Abort whatever the mode was before, which the death tests rely on.
        core::Assertions::setMode(core::AssertMode::Abort);
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> list;
        for (const auto& record : core::Assertions::recorded()) list.push_back(record.message);
        return list;
    }
};

}  // namespace

TEST(CompletionHandler, CalledOnceMovesAlongWithoutComplaint) {
    RecordedAssertions assertions;
    std::vector<int> calls;
    {
        // The captured unique_ptr makes the callable move-only, so the handler has to take it
        // without copying. Its 1 is added to 41 to give 42.
        Handler handler([&calls, owned = std::make_unique<int>(1)](int value) { calls.push_back(value + *owned); });
        EXPECT_TRUE(handler.isPending());
        Handler moved = std::move(handler);
        EXPECT_FALSE(handler.isPending());
        moved(41);
        EXPECT_FALSE(moved.isPending());
        Handler dropped([](int) {});
        dropped.drop();
    }
    EXPECT_EQ(calls, std::vector<int>{42});
    EXPECT_TRUE(assertions.messages().empty());
}

TEST(CompletionHandler, DroppedUncalledTripsTheAssertion) {
    // Comes before RecordedAssertions is made, since in recording mode the statement would not
    // die. The pattern also checks that the message names the file where the handler was made.
    EXPECT_DEATH({ Handler handler([](int) {}); }, "a completion was destroyed without being called, made at .*CompletionHandlerTest.cpp");
    RecordedAssertions assertions;
    { Handler handler([](int) {}); }
    {
        Handler first([](int) {});
        first = Handler([](int) {});  // the first one is dropped here
        first(0);
    }
    ASSERT_EQ(assertions.messages().size(), 2u);
    EXPECT_NE(assertions.messages()[0].find("destroyed without being called"), std::string::npos);
}

TEST(CompletionHandler, CalledTwiceTripsTheAssertionAndRunsOnce) {
    EXPECT_DEATH(
        {
            Handler again([](int) {});
            again(1);
            again(2);
        },
        "called twice");
    RecordedAssertions assertions;
    int calls = 0;
    Handler handler([&](int) { ++calls; });
    handler(1);
    handler(2);
    // The second call is reported but does not reach the callable.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(assertions.messages().size(), 1u);
    EXPECT_NE(assertions.messages()[0].find("a completion was called twice, made at"), std::string::npos);
}
