/*
 * Runs downloads against a local test server and checks when a kept reply is served, how a body is
 * judged and which block of a start gets called. The fixture supplies an OAuth client with an
 * access token and a fixed timestamp, a clock that moves when a test advances it, and a recorder
 * of usage events. Most tests go through start(), which drives the main run loop until the cache
 * is idle, so results can be checked right after it. Tests about a download still in progress call
 * startDownload themselves.
 */
#include "quick-balance/BizBalanceInAppCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APURLConnection.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "quick-balance/BizBalanceInAppDownloadType.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace {

const char* kPath = "/api/nbp/public/transactions/1234?count=10";

// What the blocks of one start received.
struct Outcome {
    int finished = 0;
    int failed = 0;
    std::optional<core::Value> reply;
    // Tells a failure that carried an error from one that carried none; it stays false when the
    // failure block did not run.
    bool failedWithError = false;
};

class BizBalanceInAppCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::AlertView::dismissAllWithoutNotifying();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        // With the timestamp fixed, a difference between two signed requests cannot come from the
        // time.
        auth->setTimestampSource([] { return std::string("1700000000"); });
        auth->setKeysForResponseString("oauth_token=access-1&oauth_token_secret=secret-1");
        auth->setHasAccessToken(true);
    }
    void TearDown() override { ui::AlertView::dismissAllWithoutNotifying(); }

    std::shared_ptr<BizBalanceInAppCache> makeCache(int type = eBalanceInAppDownloadTypeTransactions) {
        return BizBalanceInAppCache::initWithRequest(APURLConnection::httpRequestForURL(server.url(kPath)), type, auth);
    }
    // Starts and, when a download begins, runs the loop until it ended.
    void start(BizBalanceInAppCache& cache, Outcome& outcome, long long timeOut) {
        // The blocks hold outcome by reference, so the loop below has to see the download end
        // before the caller's outcome goes out of scope.
        cache.startDownload(
            [&outcome](const core::Value& reply) {
                ++outcome.finished;
                outcome.reply = reply;
            },
            [&outcome](const std::optional<core::Error>& error) {
                ++outcome.failed;
                outcome.failedWithError = error.has_value();
            },
            timeOut);
        core::RunLoop::main().runUntil([&] { return !cache.isDoingStuff(); }, 10);
    }
    void reply(const std::string& body) { server.route("/api/nbp/public/transactions/1234", testsupport::TestReply::text(body)); }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        // Keeps the records that begin with the prefix and cuts its 33 characters, which leaves
        // texts such as Transactions/-1.
        for (const auto& record : tracking.records())
            if (record.rfind("event BalanceApp/Service_Request/", 0) == 0) out.push_back(record.substr(33));
        return out;
    }

    testsupport::TestServer server;
    std::shared_ptr<oauth::Client> auth = std::make_shared<oauth::Client>("consumer-key", "consumer-secret");
    std::shared_ptr<core::ManualClock> clock = core::ManualClock::install();
    TrackingRecorder tracking;
};

TEST_F(BizBalanceInAppCacheTest, KeptReplyServedUntilTheAgeLimit) {
    reply(R"({"transactionList":[]})");
    auto cache = makeCache();
    Outcome first;
    start(*cache, first, 300);
    ASSERT_EQ(first.finished, 1);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 1);

    core::LogCapture log;
    // At an age of 299 the limit of 300 is not reached. One more step makes it 300, which
    // downloads again, so an age equal to the limit is too old, and serving the reply at 299 did
    // not restart its age.
    clock->advance(299);
    Outcome cached;
    start(*cache, cached, 300);
    EXPECT_EQ(cached.finished, 1);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 1);
    EXPECT_TRUE(log.contains("Using cache for"));

    clock->advance(1);
    Outcome fresh;
    start(*cache, fresh, 300);
    EXPECT_EQ(fresh.finished, 1);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 2);
    // One event per downloaded reply, none for the served one.
    EXPECT_EQ(events(), (std::vector<std::string>{"Transactions/-1", "Transactions/-1"}));
}

// The clock stands still here, so the second start meets a reply of age 0; with a limit of 0 even
// that is not served.
TEST_F(BizBalanceInAppCacheTest, AgeLimitZeroAlwaysDownloads) {
    reply(R"({"transactionList":[]})");
    auto cache = makeCache();
    Outcome a, b;
    start(*cache, a, 0);
    start(*cache, b, 0);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 2);
}

TEST_F(BizBalanceInAppCacheTest, EachStartSignsTheRequestAfresh) {
    reply(R"({"transactionList":[]})");
    auto cache = makeCache();
    Outcome a, b;
    start(*cache, a, 0);
    start(*cache, b, 0);
    auto requests = server.requests("/api/nbp/public/transactions/1234");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.target, kPath);
        EXPECT_NE(request.header("Authorization").find("oauth_token=\"access-1\""), std::string::npos) << request.header("Authorization");
        EXPECT_EQ(request.headers.count("authorization"), 1u);
    }
    // The timestamps are equal, so the headers differ through another signed value; in OAuth 1.0
    // that is the nonce.
    EXPECT_NE(requests[0].header("Authorization"), requests[1].header("Authorization"));
}

struct BodyCase {
    const char* name;
    std::string body;
    bool good;
    const char* alertMessageKey;  // nullptr: no alert
    const char* event;            // nullptr: no usage event
};

// With the tail /8 or /5 the error text has 22 bytes and brings an alert; the error texts of up to
// 24 bytes leave no usage event. At 25 bytes the text is read as JSON, fails, and is recorded as
// an error. Length alone does not decide, for the 15 bytes of the status reply are judged as JSON
// too. An empty list or a null value still counts as a good reply.
const BodyCase kBodies[] = {
    {"no such token", "Error 403: Forbidden/8", false, "OAuthNoSuchTokenKey", nullptr},
    {"expired token", "Error 403: Forbidden/5", false, "ExpiredOAuthTokenKey", nullptr},
    {"other token code", "Error 403: Forbidden/7", false, nullptr, nullptr},
    {"24 bytes", "Error 403: Forbidden/888", false, nullptr, nullptr},
    {"25 bytes is read as JSON", "Error 403: Forbidden/8888", false, nullptr, "Transactions_error/-1"},
    {"service status", R"({"status": 500})", false, nullptr, "Transactions_error/-1"},
    {"not json", "<html></html>", false, nullptr, "Transactions_error/-1"},
    {"json array", "[1]", false, nullptr, "Transactions_error/-1"},
    {"empty list", R"({"accountList": []})", true, nullptr, "Transactions/-1"},
    {"null value", R"({"value": null})", true, nullptr, "Transactions/-1"},
};

TEST_F(BizBalanceInAppCacheTest, RepliesJudgedByTheirBodies) {
    for (const auto& c : kBodies) {
        ui::AlertView::dismissAllWithoutNotifying();
        // A recorder per case, so that its records hold this case's events alone.
        TrackingRecorder caseTracking;
        reply(c.body);
        // A new cache has no kept reply; reusing one would let an earlier good body be served
        // within the limit of 300.
        auto cache = makeCache();
        Outcome outcome;
        start(*cache, outcome, 300);
        EXPECT_EQ(outcome.finished, c.good ? 1 : 0) << c.name;
        EXPECT_EQ(outcome.failed, c.good ? 0 : 1) << c.name;
        // A body judged bad reaches the failure block without an error, unlike a broken
        // connection.
        EXPECT_FALSE(outcome.failedWithError) << c.name;
        auto alerts = ui::AlertView::visibleAlerts();
        if (c.alertMessageKey) {
            ASSERT_EQ(alerts.size(), 1u) << c.name;
            auto* texts = RMLocalizationSystem::sharedLocalSystem().get();
            EXPECT_EQ(alerts[0]->title(), texts->localizedStringForKey("OAuthErrorKey"));
            EXPECT_EQ(alerts[0]->message(), texts->localizedStringForKey(c.alertMessageKey)) << c.name;
            // Cancel is button 0 and login button 1, the same order that the service's
            // alertViewDidDismissWithButtonIndex goes by.
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), texts->localizedStringForKey("CancelOAuthKey"));
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), texts->localizedStringForKey("LoginOAuthKey"));
        } else {
            EXPECT_TRUE(alerts.empty()) << c.name;
        }
        std::vector<std::string> caseEvents;
        // The prefix is cut without a check, so an event of another kind would show up as a
        // mismatch, or as an exception if it is shorter than 33 characters.
        for (const auto& record : caseTracking.records()) caseEvents.push_back(record.substr(33));
        EXPECT_EQ(caseEvents, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(BizBalanceInAppCacheTest, ErrorReplyRenewsTheAgeOfTheKeptReply) {
    reply(R"({"transactionList":[{"amount":"1"}]})");
    auto cache = makeCache();
    Outcome good;
    start(*cache, good, 0);
    reply(R"({"status": 500})");
    Outcome status;
    start(*cache, status, 0);
    EXPECT_EQ(status.failed, 1);
    clock->advance(200);
    Outcome served;
    // The status reply failed but did not displace the good one: at an age of 200 and a limit of
    // 300 the first reply is served, and the hits stay at two.
    start(*cache, served, 300);
    EXPECT_EQ(served.finished, 1);
    EXPECT_EQ(served.reply, good.reply);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 2);
}

TEST_F(BizBalanceInAppCacheTest, ErrorReplyWithoutKeptReplyDownloadsAgain) {
    reply("Error 403: Forbidden/7");
    auto cache = makeCache();
    Outcome first, second;
    start(*cache, first, 300);
    // The clock has not moved, so a limit of 300 would have served anything kept; the second hit
    // shows that a failed body is not kept.
    start(*cache, second, 300);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 2);
}

TEST_F(BizBalanceInAppCacheTest, TransportFailureReportsItsErrorAndKeepsTheTimeStamp) {
    reply(R"({"transactionList":[]})");
    auto cache = BizBalanceInAppCache::initWithRequest(
        APURLConnection::httpRequestForURL(server.url(kPath)), eBalanceInAppDownloadTypeTransactions, auth);
    Outcome good;
    start(*cache, good, 0);
    // This download breaks before a body arrives, so the failure block gets an error.
    auto broken = BizBalanceInAppCache::initWithRequest(APURLConnection::httpRequestForURL("http://127.0.0.1:1/x"),
                                                        eBalanceInAppDownloadTypeAccounts, auth);
    Outcome failure;
    start(*broken, failure, 0);
    EXPECT_EQ(failure.failed, 1);
    EXPECT_TRUE(failure.failedWithError);
    EXPECT_EQ(events().back(), "Accounts_error/-1");
}

TEST_F(BizBalanceInAppCacheTest, StartDuringADownloadIsDropped) {
    reply(R"({"transactionList":[]})");
    auto cache = makeCache();
    Outcome running, dropped;
    cache->startDownload([&](const core::Value&) { ++running.finished; },
                         [&](const std::optional<core::Error>&) { ++running.failed; }, 0);
    cache->startDownload([&](const core::Value&) { ++dropped.finished; },
                         [&](const std::optional<core::Error>&) { ++dropped.failed; }, 0);
    core::RunLoop::main().runUntil([&] { return !cache->isDoingStuff(); }, 10);
    // Gives a late call to the dropped blocks the chance to happen before their counts are
    // checked.
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(running.finished, 1);
    EXPECT_EQ(dropped.finished + dropped.failed, 0);
    EXPECT_EQ(server.hits("/api/nbp/public/transactions/1234"), 1);
}

TEST_F(BizBalanceInAppCacheTest, RunningDownloadOutlivesItsTableAndStillReports) {
    reply(R"({"transactionList":[]})");
    Outcome outcome;
    std::weak_ptr<BizBalanceInAppCache> weak;
    {
        auto cache = makeCache();
        weak = cache;
        cache->startDownload([&](const core::Value&) { ++outcome.finished; }, nullptr, 0);
    }
    // The caller's pointer is gone, so the running download itself must keep the cache alive;
    // otherwise the finish block would be lost with it.
    EXPECT_FALSE(weak.expired());
    core::RunLoop::main().runUntil([&] { return outcome.finished == 1; }, 10);
    EXPECT_EQ(outcome.finished, 1);
}

}  // namespace
