/*
 * Drives the app-delegate callbacks and checks which lifecycle events reach a local test server.
 * Each callback queues an event in the shared session, which posts it to its configured endpoint
 * while the main run loop turns. The tests wait on the session's pending count and then read the
 * event types back from the recorded request bodies. Events stay queued while there is no endpoint
 * or a send fails, and a later flush delivers them in order.
 */
#include "analytics/ApplicationDelegateBase.h"

#include <gtest/gtest.h>

#include "core/FileManager.h"
#include "core/JSON.h"
#include "core/RunLoop.h"
#include "support/TestServer.h"

namespace {

// Forwards to the base after counting, so the launch test shows that an app can override a handler
// and still get its event sent.
class CountingDelegate : public analytics::ApplicationDelegateBase {
public:
    using ApplicationDelegateBase::ApplicationDelegateBase;
    bool applicationDidFinishLaunchingWithOptions(const core::Value::Dictionary& options) override {
        ++launches;
        return ApplicationDelegateBase::applicationDidFinishLaunchingWithOptions(options);
    }
    int launches = 0;
};

// Flattens the records of all requests to /events in arrival order, so batching does not show in
// the result. Every body must parse and hold a records array, since nothing is checked before the
// dereference.
std::vector<std::string> postedTypes(const testsupport::TestServer& server) {
    std::vector<std::string> types;
    for (const auto& request : server.requests("/events")) {
        auto body = core::JSON::read(request.body);
        for (const auto& record : *body->find("records")->asArray()) types.push_back(record.stringOr("type"));
    }
    return types;
}

TEST(ApplicationDelegateBaseTest, LifeCycleHandlersSendTheirEvents) {
    testsupport::TestServer server;
    server.route("/events", testsupport::TestReply::text("ok"));
    auto session = std::make_shared<analytics::LifecycleSession>(core::FileManager::cachesDirectory() + "/lc.json");
    session->configure("acct", *core::URL::parse(server.url("/events")));
    CountingDelegate delegate(session);

    EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions({}));
    EXPECT_EQ(delegate.launches, 1);
    // Draining the queue after every handler keeps one event per request. The check on request
    // index 3 at the end relies on that to find the remote notification.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return session->pendingCount() == 0; }, 10));
    delegate.applicationDidEnterBackground();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return session->pendingCount() == 0; }, 10));
    delegate.applicationWillEnterForeground();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return session->pendingCount() == 0; }, 10));
    delegate.applicationDidReceiveRemoteNotification({{"aps", "hello"}});
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return session->pendingCount() == 0; }, 10));
    delegate.applicationWillTerminate();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return session->pendingCount() == 0; }, 10));

    EXPECT_EQ(postedTypes(server),
              (std::vector<std::string>{"launch", "background", "foreground", "remote-notification", "terminate"}));
    // The notification's contents are not collected.
    EXPECT_EQ(server.requests("/events")[3].body.find("hello"), std::string::npos);
}

TEST(ApplicationDelegateBaseTest, EventsWaitForAnEndpointAndASuccessfulSend) {
    testsupport::TestServer server;
    server.route("/down", testsupport::TestReply::text("no", 500));
    server.route("/events", testsupport::TestReply::text("ok"));
    auto session = std::make_shared<analytics::LifecycleSession>(core::FileManager::cachesDirectory() + "/lc.json");
    analytics::ApplicationDelegateBase delegate(session);

    delegate.applicationDidFinishLaunchingWithOptions({});
    EXPECT_EQ(session->pendingCount(), 1u);  // not configured: only queued

    session->configure("acct", *core::URL::parse(server.url("/down")));
    delegate.applicationDidEnterBackground();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server.hits("/down") == 1; }, 10));
    // A hit is counted when the server sees the request, which can be before the client has
    // handled the 500 reply. The predicate is never true, so the loop runs for the full 0.1 and an
    // event dropped on failure would show in the count of 2.
    core::RunLoop::main().runUntil([] { return false; }, 0.1);
    EXPECT_EQ(session->pendingCount(), 2u);

    session->configure("acct", *core::URL::parse(server.url("/events")));
    EXPECT_TRUE(session->flush());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return session->pendingCount() == 0; }, 10));
    // Only /events is read here, so the failed attempt at /down adds nothing to the list.
    EXPECT_EQ(postedTypes(server), (std::vector<std::string>{"launch", "background"}));
}

}  // namespace
