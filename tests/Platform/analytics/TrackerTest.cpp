/*
 * Exercises the tracker's whole path: a record is queued and saved to a file, a timer or an
 * explicit call posts the queue as one JSON body, and the delegate hears how many records went out
 * or failed. The fixture supplies a hand-driven clock, a local server and a recording delegate.
 * Tests advance the clock to make a dispatch due, then turn the run loop until the delegate has
 * been called. Records leave the queue only after a successful send, so the failure and restart
 * tests look at the pending count.
 */
#include "analytics/Tracker.h"

#include <gtest/gtest.h>

#include "core/FileManager.h"
#include "core/JSON.h"
#include "core/RunLoop.h"
#include "support/TestServer.h"
#include "support/ResultTesting.h"

namespace {

using testsupport::TestReply;
using testsupport::TestServer;

// Keeps one (dispatched, failed) pair per finished dispatch, in order. The size of the list is
// what waitForDispatches() watches.
class RecordingDelegate : public analytics::TrackerDelegate {
public:
    void trackerDispatchDidComplete(analytics::Tracker&, int dispatched, int failed) override {
        results.emplace_back(dispatched, failed);
    }
    std::vector<std::pair<int, int>> results;
};

// Returns an empty array when the body is not a JSON dictionary or has no records array, so a size
// check fails cleanly instead of crashing. In the first case the account argument is left
// untouched.
core::Value::Array postedRecords(const testsupport::RecordedRequest& request, std::string* account = nullptr) {
    auto body = core::JSON::read(request.body);
    if (!body || !body->asDictionary()) return {};
    if (account) *account = body->stringOr("account");
    const core::Value* records = body->find("records");
    return records && records->asArray() ? *records->asArray() : core::Value::Array{};
}

class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before a test creates its tracker, so dispatch periods elapse only when the
        // test advances the clock.
        clock_ = core::ManualClock::install();
        server_.route("/collect", TestReply::text("ok"));
        delegate_ = std::make_shared<RecordingDelegate>();
    }
    std::string queuePath() const { return core::FileManager::cachesDirectory() + "/analytics/test.json"; }
    core::URL endpoint(const std::string& path = "/collect") const { return *core::URL::parse(server_.url(path)); }
    // The count is a total since the test began, not since the last call: after one dispatch,
    // waiting for the next means passing 2. Returns false if the limit of 10 runs out first.
    bool waitForDispatches(std::size_t count) {
        return core::RunLoop::main().runUntil([&] { return delegate_->results.size() >= count; }, 10);
    }

    std::shared_ptr<core::ManualClock> clock_;
    TestServer server_;
    std::shared_ptr<RecordingDelegate> delegate_;
};

TEST_F(TrackerTest, RecordsNothingBeforeStartAndRefusesEmptyArguments) {
    analytics::Tracker tracker(queuePath());
    core::Error error;
    // The tracker has no account or endpoint yet, so the record is refused rather than queued for
    // later; the pending count of 0 at the end covers this call too.
    EXPECT_FALSE(testsupport::succeeded(tracker.trackPageview("/a"), error));
    EXPECT_EQ(error.code(), analytics::Tracker::NotStarted);
    tracker.startTracker("UA-1", 10, endpoint(), delegate_);
    EXPECT_FALSE(testsupport::succeeded(tracker.trackPageview(""), error));
    EXPECT_EQ(error.code(), analytics::Tracker::InvalidArgument);
    EXPECT_FALSE(testsupport::succeeded(tracker.trackEvent("", "Show", "x", -1), error));
    EXPECT_FALSE(testsupport::succeeded(tracker.trackPageview(std::string("/bad\xff", 5)), error));  // not UTF-8: could never be sent
    EXPECT_EQ(tracker.pendingCount(), 0u);
}

TEST_F(TrackerTest, DispatchesEveryPeriodOnTheClock) {
    analytics::Tracker tracker(queuePath());
    tracker.startTracker("UA-1", 10, endpoint(), delegate_);
    ASSERT_TRUE(tracker.trackPageview("/mobile/Start"));
    ASSERT_TRUE(tracker.trackEvent("BalanceApp", "Promotion", "Show", -1));

    // Stops just short of the period of 10. Turning the run loop gives a timer that fired too
    // early the chance to send, so 0 hits really means nothing was due; the further 0.1 then
    // completes the period.
    clock_->advance(9.9);
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(server_.hits("/collect"), 0);

    clock_->advance(0.1);
    ASSERT_TRUE(waitForDispatches(1));
    // Both records travel in a single request, hence one result of two dispatched and none failed.
    EXPECT_EQ(delegate_->results[0], std::make_pair(2, 0));
    EXPECT_EQ(tracker.pendingCount(), 0u);

    auto request = server_.lastRequest("/collect");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    std::string account;
    auto records = postedRecords(request, &account);
    EXPECT_EQ(account, "UA-1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].stringOr("type"), "pageview");
    EXPECT_EQ(records[0].stringOr("path"), "/mobile/Start");
    EXPECT_EQ(records[1].stringOr("category"), "BalanceApp");
    EXPECT_EQ(records[1].stringOr("action"), "Promotion");
    EXPECT_EQ(records[1].stringOr("label"), "Show");
    EXPECT_EQ(records[1].find("value")->asInt64(), -1);

    // Nothing queued: the next period sends nothing.
    clock_->advance(10);
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(server_.hits("/collect"), 1);
}

TEST_F(TrackerTest, KeepsWhatCouldNotBeSentAndSendsItLater) {
    analytics::Tracker tracker(queuePath());
    server_.route("/down", TestReply::text("busy", 503));
    tracker.startTracker("UA-1", 10, endpoint("/down"), delegate_);
    ASSERT_TRUE(tracker.trackPageview("/one"));
    clock_->advance(10);
    ASSERT_TRUE(waitForDispatches(1));
    // The 503 reply counts the record as failed and leaves it in the queue.
    EXPECT_EQ(delegate_->results[0], std::make_pair(0, 1));
    EXPECT_EQ(tracker.pendingCount(), 1u);

    // Recorded while the server was down, then the server is back.
    ASSERT_TRUE(tracker.trackPageview("/two"));
    // Starting again on a running tracker switches the endpoint and keeps the queue. The next
    // period therefore sends "/one" and "/two" together, oldest first.
    tracker.startTracker("UA-1", 10, endpoint(), delegate_);
    clock_->advance(10);
    ASSERT_TRUE(waitForDispatches(2));
    EXPECT_EQ(delegate_->results[1], std::make_pair(2, 0));
    auto records = postedRecords(server_.lastRequest("/collect"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].stringOr("path"), "/one");
    EXPECT_EQ(records[1].stringOr("path"), "/two");
}

TEST_F(TrackerTest, UnreachableEndpointKeepsTheQueue) {
    analytics::Tracker tracker(queuePath());
    // The clock is never advanced in this test, so sending begins with the explicit dispatch()
    // call. Normally nothing listens on port 1, which makes the connection itself fail rather than
    // the reply.
    tracker.startTracker("UA-1", 0, *core::URL::parse("http://127.0.0.1:1/collect"), delegate_);
    ASSERT_TRUE(tracker.trackPageview("/one"));
    // True means only that a send has started. The outcome comes later through the delegate, so
    // the next call still finds this one in flight.
    ASSERT_TRUE(tracker.dispatch());
    EXPECT_FALSE(tracker.dispatch());  // one dispatch at a time
    ASSERT_TRUE(waitForDispatches(1));
    EXPECT_EQ(delegate_->results[0], std::make_pair(0, 1));
    EXPECT_EQ(tracker.pendingCount(), 1u);
}

TEST_F(TrackerTest, QueueSurvivesARestart) {
    {
        analytics::Tracker tracker(queuePath());
        tracker.startTracker("UA-1", 10, endpoint(), delegate_);
        ASSERT_TRUE(tracker.trackPageview("/before-restart"));
    }
    EXPECT_TRUE(core::FileManager::fileExists(queuePath()));
    analytics::Tracker tracker(queuePath());
    // Checked before startTracker(), which shows that the constructor alone loads the saved queue.
    EXPECT_EQ(tracker.pendingCount(), 1u);
    tracker.startTracker("UA-1", 10, endpoint(), delegate_);
    clock_->advance(10);
    ASSERT_TRUE(waitForDispatches(1));
    EXPECT_EQ(postedRecords(server_.lastRequest("/collect"))[0].stringOr("path"), "/before-restart");
}

TEST_F(TrackerTest, UnreadableQueueFileStartsEmptyAndIsReplaced) {
    ASSERT_TRUE(core::FileManager::createDirectory(core::FileManager::cachesDirectory() + "/analytics", true));
    // JSON cut off in the middle of a record, as an interrupted write could leave it.
    ASSERT_TRUE(core::FileManager::write(queuePath(), std::string_view("[{\"type\":"), false));
    analytics::Tracker tracker(queuePath());
    EXPECT_EQ(tracker.pendingCount(), 0u);
    tracker.startTracker("UA-1", 10, endpoint(), delegate_);
    ASSERT_TRUE(tracker.trackPageview("/fresh"));
    // Opened while the first tracker is still alive, so the record must have been saved when it
    // was tracked and not at destruction.
    analytics::Tracker reopened(queuePath());
    EXPECT_EQ(reopened.pendingCount(), 1u);
}

TEST_F(TrackerTest, StoppedTrackerNoLongerDispatches) {
    analytics::Tracker tracker(queuePath());
    tracker.startTracker("UA-1", 10, endpoint(), delegate_);
    ASSERT_TRUE(tracker.trackPageview("/a"));
    tracker.stopTracker();
    // Three full periods pass, yet nothing is sent and the record stays queued.
    clock_->advance(30);
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(server_.hits("/collect"), 0);
    EXPECT_EQ(tracker.pendingCount(), 1u);
}

TEST_F(TrackerTest, TrackerDestroyedDuringADispatchIsSafe) {
    auto tracker = std::make_unique<analytics::Tracker>(queuePath());
    tracker->startTracker("UA-1", 10, endpoint(), delegate_);
    ASSERT_TRUE(tracker->trackPageview("/a"));
    ASSERT_TRUE(tracker->dispatch());
    // The request is under way when its tracker goes. The fixture still holds the delegate, so a
    // late completion would be recorded in results and fail the test.
    tracker.reset();
    clock_->advance(10);
    // Runs for the full 0.3 so that the reply has time to arrive.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(delegate_->results.empty());
}

}  // namespace
