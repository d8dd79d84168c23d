/*
 * Checks two sources of reachability: one that really connects to hosts, and one whose answers the
 * test sets by hand. Direct questions are compared with the expected answer, while changes are
 * collected from the default notification center by a recorder. The recorder has to exist before
 * watching starts, or the first notification could be missed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "net/ManualReachability.h"
#include "net/SystemReachability.h"
#include "support/ResetServer.h"
#include "support/TestServer.h"

using net::Reachability;

namespace {

// The callback captures this, so a recorder must stay where it was constructed and not be copied
// or moved.
struct ChangeRecorder {
    std::vector<std::pair<std::string, bool>> changes;
    core::ObserverToken token = core::NotificationCenter::defaultCenter().addObserver(
        Reachability::kChangedNotification, nullptr, [this](const core::Notification& notification) {
            changes.emplace_back(notification.userInfo.at(Reachability::kHostKey).asString()
                                     ? *notification.userInfo.at(Reachability::kHostKey).asString()
                                     : "",
                                 notification.userInfo.at(Reachability::kReachableKey).asBool().value_or(false));
        });
};

// Gets a port with no listener by letting a server take one and then destroying it. The port must
// be read before the reset.
std::string closedHost() {
    auto server = std::make_unique<testsupport::ResetServer>();
    std::string host = "127.0.0.1:" + std::to_string(server->port());
    server.reset();
    return host;
}

}  // namespace

TEST(SystemReachability, AnswersWithinItsBound) {
    testsupport::TestServer server;
    net::SystemReachability reachability(1.0);
    struct Case {
        std::string host;
        bool reachable;
    } cases[] = {
        {"127.0.0.1:" + std::to_string(server.port()), true},
        {"localhost:" + std::to_string(server.port()), true},
        {closedHost(), false},
        {"no-such-host.invalid", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(reachability.isReachable(c.host), c.reachable);
        // The bound given above is 1.0 second; the extra half second leaves room for a slow
        // machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    }
}

TEST(SystemReachability, WatchingPostsTheFirstAnswerAndEachChange) {
    // The manual clock drives the repeated checks, whose interval is the 10.0 below, so the test
    // needn't wait ten real seconds for each.
    auto clock = core::ManualClock::install();
    auto server = std::make_unique<testsupport::TestServer>();
    std::string host = "127.0.0.1:" + std::to_string(server->port());
    auto reachability = std::make_shared<net::SystemReachability>(1.0, 10.0);
    ChangeRecorder recorder;

    reachability->startWatching(host);
    // The first answer must be in before the server goes away, or it could be false and the
    // expected pair of changes would not appear.
    core::RunLoop::main().runUntil([&] { return recorder.changes.size() == 1; }, 10);
    clock->advance(10);  // still reachable: no change posted
    server.reset();
    clock->advance(10);
    core::RunLoop::main().runUntil([&] { return recorder.changes.size() == 2; }, 10);
    EXPECT_EQ(recorder.changes, (std::vector<std::pair<std::string, bool>>{{host, true}, {host, false}}));
    reachability->stopWatching(host);
}

TEST(ManualReachability, AnswersWhatItIsSetToAndPostsChangesOfWatchedHosts) {
    auto reachability = std::make_shared<net::ManualReachability>(true);
    Reachability::setShared(reachability);
    ChangeRecorder recorder;
    reachability->startWatching("probe.example");

    EXPECT_TRUE(Reachability::shared()->isReachable("probe.example"));
    reachability->setReachable(false);
    // Repeating the same answer is no change and posts nothing. Neither does the next line,
    // because other.example isn't watched.
    reachability->setReachable(false);
    reachability->setReachable("other.example", true);
    EXPECT_FALSE(Reachability::shared()->isReachable("probe.example"));
    EXPECT_TRUE(Reachability::shared()->isReachable("other.example"));
    reachability->setReachable("probe.example", true);
    // Unlike the system form above, starting to watch posts no first answer here: the list begins
    // with the change to false.
    EXPECT_EQ(recorder.changes,
              (std::vector<std::pair<std::string, bool>>{{"probe.example", false}, {"probe.example", true}}));
    // The three isReachable calls count as checks; the setReachable calls don't.
    EXPECT_EQ(reachability->checks(), 3);
    Reachability::setShared(nullptr);
}
