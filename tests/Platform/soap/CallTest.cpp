/*
 * Runs SOAP calls against a local scripted server and checks what the caller's callback receives.
 * A test picks a script, starts a call and then drives the main run loop by hand, since replies
 * arrive only while that loop runs. The Delivery record is shared between the test and its
 * callback and shows how often, where and with what the callback ran. Cancelling, dropping the
 * handle and timing out are checked the same way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "net/URLError.h"
#include "soap/Service.h"
#include "soap/SoapError.h"
#include "support/SoapTestServer.h"

namespace {

using soap::Reply;
using Script = testsupport::SoapTestServer::Script;

// The count tells a missing reply from a repeated one. The thread flag starts true and is only
// ever and-ed, so a single delivery off the main thread keeps it false.
struct Delivery {
    int calls = 0;
    bool onMainThread = true;
    std::optional<Reply> reply;
};

class SoapCall : public ::testing::Test {
protected:
    testsupport::SoapTestServer server;
    // Built from server.url(), so it must stay declared after the server.
    soap::Service service{*core::URL::parse(server.url()), testsupport::SoapTestServer::kNamespace};

    // The callback holds a reference to the delivery, which therefore has to outlive the call. The
    // caller must also keep the returned handle, because dropping it cancels the call.
    std::shared_ptr<soap::Call> start(Delivery& delivery) {
        return service.call("Echo", {soap::Parameter::text("user", "u"), soap::Parameter::text("password", "pw")},
                            [&delivery](const Reply& reply) {
                                ++delivery.calls;
                                delivery.onMainThread = delivery.onMainThread && core::isMainThread();
                                delivery.reply = reply;
                            });
    }

    // Runs the loop until the reply came, then on until nothing is left to run.
    void settle(const Delivery& delivery) {
        // The limit lets a reply that never comes fail the expectations instead of hanging the
        // test. The idle pass after it gives an unwanted second delivery the chance to raise the
        // count to 2.
        core::RunLoop::main().runUntil([&] { return delivery.calls > 0; }, 10);
        core::RunLoop::main().runUntilIdle();
    }
};

TEST_F(SoapCall, EachScriptedReplyReachesTheReceiverOnceOnTheMainThread) {
    struct Case {
        Script script;
        Reply::Kind kind;
        long errorCode;  // for errors
        size_t results;  // child elements of the result (0 also when there is no result)
    };
    const std::vector<Case> cases = {
        {Script::Success, Reply::Kind::Result, 0, 3},
        {Script::List, Reply::Kind::Result, 0, 3},
        {Script::EmptyBody, Reply::Kind::Result, 0, 0},
        {Script::Fault, Reply::Kind::Fault, 0, 0},
        {Script::NotXML, Reply::Kind::Error, soap::SoapError::NotXML, 0},
        {Script::Unauthorized, Reply::Kind::Error, soap::SoapError::AuthenticationRequired, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.script));
        server.answer(c.script);
        Delivery delivery;
        // Declared after the delivery, so it is destroyed first and no callback can outlive the
        // record it writes to.
        auto call = start(delivery);
        settle(delivery);
        EXPECT_EQ(delivery.calls, 1);
        EXPECT_TRUE(delivery.onMainThread);
        EXPECT_FALSE(call->isRunning());
        ASSERT_TRUE(delivery.reply);
        EXPECT_EQ(delivery.reply->kind, c.kind);
        if (c.kind == Reply::Kind::Error) {
            EXPECT_EQ(delivery.reply->error.code(), c.errorCode);
        }
        // A reply without a result counts as 0, which is what the empty body, the fault and the
        // two errors expect.
        size_t results = delivery.reply->result ? delivery.reply->result->children().size() : 0;
        EXPECT_EQ(results, c.results);
    }
    // Six cases, six hits: no script, the unauthorized one included, makes the client send its
    // request again.
    EXPECT_EQ(server.hits(), 6);
}

TEST_F(SoapCall, TheServerReceivesTheEnvelopeByteForByte) {
    Delivery delivery;
    auto call = service.call("Register",
                             {soap::Parameter::text("name", "\xC3\xA6 < & >"), soap::Parameter::nil("number")},
                             [&delivery](const Reply&) { ++delivery.calls; });
    settle(delivery);
    auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    // The action is the service namespace with the operation name appended.
    EXPECT_EQ(request.header("SOAPAction"), "urn:test-service/Register");
    EXPECT_EQ(request.header("Content-Type"), "text/xml");
    // service.request builds the same message without sending it, so the comparison shows that
    // transport changes no byte. The literal search after it is still needed, because the
    // comparison would also pass if both sides were escaped wrongly in the same way.
    auto expected = service.request("Register", {soap::Parameter::text("name", "\xC3\xA6 < & >"),
                                                 soap::Parameter::nil("number")});
    EXPECT_EQ(request.body, std::string(expected.body().begin(), expected.body().end()));
    EXPECT_NE(request.body.find("<name>\xC3\xA6 &lt; &amp; &gt;</name><number xsi:nil=\"true\"/>"), std::string::npos);
}

TEST_F(SoapCall, ACancelledSlowCallNeverReports) {
    server.answer(Script::Slow);
    Delivery delivery;
    auto call = start(delivery);
    // Waiting for the hit makes sure the cancel meets a request the server already has, not one
    // still waiting to be sent.
    core::RunLoop::main().runUntil([&] { return server.hits() == 1; }, 10);
    call->cancel();
    call->cancel();  // twice is harmless
    // A later call runs to its end while the cancelled one stays silent.
    server.answer(Script::Success);
    // Silence proves nothing unless the loop has run, so a second call is carried to its end
    // before the first one's count is read.
    Delivery later;
    auto next = start(later);
    settle(later);
    EXPECT_EQ(later.calls, 1);
    EXPECT_EQ(delivery.calls, 0);
}

TEST_F(SoapCall, DroppingTheCallCancelsIt) {
    server.answer(Script::Success);
    Delivery delivery;
    // Resets the returned handle at once, before the loop has had a turn, so the call is dropped
    // without an explicit cancel.
    start(delivery).reset();
    Delivery later;
    auto next = start(later);
    settle(later);
    EXPECT_EQ(delivery.calls, 0);
}

TEST_F(SoapCall, ASlowReplyTimesOutOnce) {
    // The manual clock goes in before the call starts, so that the timeout is measured on it and
    // the test need not wait in real time.
    auto clock = core::ManualClock::install();
    server.answer(Script::Slow);
    Delivery delivery;
    auto call = start(delivery);
    core::RunLoop::main().runUntil([&] { return server.hits() == 1; }, 10);
    // One past the default timeout, applied only once the server holds the request, so the error
    // comes from a slow reply and not from a slow connection.
    clock->advance(net::URLRequest::kDefaultTimeout + 1);
    settle(delivery);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.reply->kind, Reply::Kind::Error);
    // A timeout keeps the network layer's domain and code; it is not turned into a SoapError.
    EXPECT_EQ(delivery.reply->error.domain(), net::URLError::kDomain);
    EXPECT_EQ(delivery.reply->error.code(), net::URLError::TimedOut);
}

TEST_F(SoapCall, AnUnreachableServiceGivesAnError) {
    // Nothing is expected to listen on port 1 of the loopback address. Only the kind of the reply
    // is checked, as the exact network error is not the point.
    soap::Service nowhere(*core::URL::parse("http://127.0.0.1:1/svc"), "urn:x/");
    Delivery delivery;
    auto call = nowhere.call("Op", {}, [&delivery](const Reply& reply) {
        ++delivery.calls;
        delivery.reply = reply;
    });
    settle(delivery);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.reply->kind, Reply::Kind::Error);
}

TEST_F(SoapCall, LoggingNeverShowsTheBodies) {
    core::LogCapture log;
    service.setLogging(true);
    // A fault takes the log through both the loading line and the fault line, so the two positive
    // checks prove that logging was on.
    server.answer(Script::Fault);
    Delivery delivery;
    auto call = service.call("Echo", {soap::Parameter::text("password", "pw-7c1d")},
                             [&delivery](const Reply&) { ++delivery.calls; });
    settle(delivery);
    EXPECT_TRUE(log.contains("Loading: " + server.url()));
    EXPECT_TRUE(log.contains("Fault: Invalid credentials"));
    EXPECT_FALSE(log.contains("pw-7c1d"));
    // Either envelope, sent or received, would bring this markup into the log, so its absence
    // covers both directions.
    EXPECT_FALSE(log.contains("<soap:"));
}

}  // namespace
