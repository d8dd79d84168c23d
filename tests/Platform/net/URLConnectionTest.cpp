/*
 * Runs net::URLConnection against a local TestServer and checks the sequence of callbacks, the
 * response, the body and the error that a RecordingDelegate logs. Most tests register a reply with
 * server.route, call load() and inspect the delegate it hands back. Tests that need a say in
 * timing, cancelling or ownership call URLConnection::start themselves, keep the returned handle
 * and turn the main run loop with runUntil. The handle matters: dropping it cancels the load. A
 * successful load logs response, data when there is a body, then finished; a failing one ends in a
 * single failed.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "support/ClosedPort.h"
#include "support/ResetServer.h"
#include "support/TestServer.h"
#include "RecordingDelegate.h"

using net::URLError;
using nettest::load;
using nettest::RecordingDelegate;
using testsupport::TestReply;
using testsupport::TestServer;
using Events = std::vector<std::string>;

namespace {

// The letters repeat every 26 bytes, so bodyOf(28) ends in "zab" and size 0 gives an empty string.
// Comparing against this pattern catches lost or reordered pieces that a body of one repeated byte
// would hide.
std::string bodyOf(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

// Builds a plain text reply and then overrides how its body is sent, leaving every other field as
// TestReply::text set it.
TestReply reply(TestReply::Delivery delivery, std::string body, int status = 200) {
    TestReply result = TestReply::text(std::move(body), status);
    result.delivery = delivery;
    return result;
}

}  // namespace

// The same 3000 bytes go out under four deliveries and must look alike to the delegate except for
// the expected length. An empty body gives no data event at all, and a 404 is still a finished
// load with a body, not a failure.
TEST(URLConnection, DeliversResponseDataThenFinishedForEachWayOfSendingABody) {
    using Delivery = TestReply::Delivery;
    struct Case {
        const char* name;
        TestReply reply;
        // Is -1 where the reply announces no length up front. The 404 row expects 17, the byte
        // count of "<html>gone</html>": 6 + 4 + 7.
        long long expectedLength;
        Events events;
    } cases[] = {
        {"with length", reply(Delivery::WithLength, bodyOf(3000)), 3000, {"response", "data", "finished"}},
        {"chunked", reply(Delivery::Chunked, bodyOf(3000)), -1, {"response", "data", "finished"}},
        {"until close", reply(Delivery::UntilClose, bodyOf(3000)), -1, {"response", "data", "finished"}},
        {"trickle", reply(Delivery::Trickle, bodyOf(3000)), -1, {"response", "data", "finished"}},
        {"empty", reply(Delivery::WithLength, ""), 0, {"response", "finished"}},
        {"error status with body", reply(Delivery::WithLength, "<html>gone</html>", 404), 17,
         {"response", "data", "finished"}},
    };
    TestServer server;
    int index = 0;
    // Each row gets a path of its own, /case0, /case1 and so on, so no reply replaces that of an
    // earlier row.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/case" + std::to_string(index++);
        server.route(path, c.reply);
        auto delegate = load(server.url(path));
        EXPECT_EQ(delegate->events, c.events) << (delegate->error ? delegate->error->description() : "");
        // An ASSERT, because the lines below dereference the response and a load that failed early
        // may have none.
        ASSERT_TRUE(delegate->response);
        EXPECT_EQ(delegate->response->statusCode(), c.reply.status);
        EXPECT_EQ(delegate->response->expectedContentLength(), c.expectedLength);
        EXPECT_EQ(delegate->body, c.reply.body);
    }
}

// The event log shows a single "data" however many pieces come in, so the count is read from
// dataPieces. The check is for at least 4 because the transport may split a piece further, while
// joining pieces or holding the body back until the end would give fewer.
TEST(URLConnection, TrickledBodyArrivesInSeveralPieces) {
    TestServer server;
    TestReply trickle = reply(TestReply::Delivery::Trickle, bodyOf(400));
    trickle.pieces = 4;
    server.route("/slow", trickle);
    auto delegate = load(server.url("/slow"));
    EXPECT_EQ(delegate->events, (Events{"response", "data", "finished"}));
    EXPECT_GE(delegate->dataPieces, 4);
}

// The caller has no handle until start returns, so a callback from inside start would reach a
// delegate whose owner cannot yet cancel or compare the connection. The three inputs cover a load
// that works, a scheme that is refused and text that is no URL, the last two being failures known
// without any network traffic.
TEST(URLConnection, NoCallbackComesInsideStartEvenForAnImmediateFailure) {
    TestServer server;
    server.route("/a", TestReply::text("x"));
    for (const char* url : {"/a", "file:///etc/passwd", "not a url"}) {
        SCOPED_TRACE(url);
        auto delegate = std::make_shared<RecordingDelegate>();
        // Only the entry with a leading slash is resolved against the server; the other two are
        // passed on as they stand.
        std::string text = url[0] == '/' ? server.url(url) : url;
        auto connection = net::URLConnection::start(net::URLRequest::withURLString(text), delegate);
        // Has to come before the run loop turns, since from then on callbacks are allowed.
        EXPECT_TRUE(delegate->events.empty());
        core::RunLoop::main().runUntil([&] { return delegate->ended(); }, 10);
        EXPECT_TRUE(delegate->ended());
    }
}

TEST(URLConnection, ResponseCarriesHeadersCaseInsensitivelyAndRequestCarriesMethodHeadersAndBody) {
    TestServer server;
    TestReply created = TestReply::text("made", 201);
    // X-Thing is sent twice on purpose: the two values must come back as one, joined in the order
    // sent, "one, two".
    created.headers = {{"X-Thing", "one"}, {"X-Thing", "two"}, {"Content-Language", "nb"}};
    server.route("/items", created);

    // The parse result is dereferenced unchecked, which holds because the server's own URL is well
    // formed.
    net::URLRequest request(*core::URL::parse(server.url("/items")), 10);
    request.setMethod(net::HTTPMethod::Post);
    request.setValueForHTTPHeaderField("application/json", "Content-Type");
    request.setValueForHTTPHeaderField("Solvra_1.0", "User-Agent");
    std::string json = R"({"a":1})";
    request.setBody(core::Data(json.begin(), json.end()));
    auto delegate = load(request);

    ASSERT_TRUE(delegate->response);
    EXPECT_EQ(delegate->response->statusCode(), 201);
    EXPECT_EQ(delegate->response->valueForHTTPHeaderField("content-language"), "nb");
    EXPECT_EQ(delegate->response->valueForHTTPHeaderField("X-THING"), "one, two");
    // The recorded request is what the server received, so these checks cover the bytes sent and
    // not just the fields set on the request object.
    auto recorded = server.lastRequest("/items");
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.header("content-type"), "application/json");
    EXPECT_EQ(recorded.header("user-agent"), "Solvra_1.0");
    EXPECT_EQ(recorded.body, json);
}

// HEAD is the odd one out: the body must stay empty, yet the expected length is still 4, the size
// of the "body" text that a GET would have brought.
TEST(URLConnection, SendsEachMethod) {
    TestServer server;
    server.route("/m", TestReply::text("body"));
    struct Case {
        net::HTTPMethod method;
        const char* name;
        const char* body;
    } cases[] = {{net::HTTPMethod::Get, "GET", "body"},
                 {net::HTTPMethod::Head, "HEAD", ""},
                 {net::HTTPMethod::Put, "PUT", "body"},
                 {net::HTTPMethod::Delete, "DELETE", "body"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh request per round, so no method or header carries over from the one before.
        net::URLRequest request(*core::URL::parse(server.url("/m")), 10);
        request.setMethod(c.method);
        auto delegate = load(request);
        EXPECT_EQ(delegate->events.back(), "finished");
        EXPECT_EQ(server.lastRequest("/m").method, c.name);
        EXPECT_EQ(delegate->body, c.body);
        ASSERT_TRUE(delegate->response);
        EXPECT_EQ(delegate->response->expectedContentLength(), 4);
    }
}

// The first hop names a relative target and the second an absolute one, so both forms have to
// resolve. The 301 and 302 replies must leave no event behind: a response callback per hop would
// put extra entries in the log.
TEST(URLConnection, FollowsRedirectsAndDeliversOnlyTheFinalResponse) {
    TestServer server;
    server.route("/first", TestReply::redirect("/second", 301));
    server.route("/second", TestReply::redirect(server.url("/final"), 302));
    server.route("/final", TestReply::text("arrived"));
    auto delegate = load(server.url("/first"));
    EXPECT_EQ(delegate->events, (Events{"response", "data", "finished"}));
    ASSERT_TRUE(delegate->response);
    EXPECT_EQ(delegate->response->statusCode(), 200);
    // The response reports the URL that was finally loaded, not the one asked for.
    EXPECT_EQ(delegate->response->url().absoluteString(), server.url("/final"));
    EXPECT_EQ(delegate->body, "arrived");
    // One hit per hop makes 3; a hop fetched twice would raise the sum.
    EXPECT_EQ(server.hits("/first") + server.hits("/second") + server.hits("/final"), 3);
}

// Decoding depends on the request: with an Accept-Encoding header set by the caller the body
// arrives as plain text, and without one the compressed bytes are handed over untouched.
TEST(URLConnection, DecodesGzipAndDeflateOnlyWhenTheRequestAsksForThem) {
    TestServer server;
    std::string text = bodyOf(5000);
    TestReply gzip = TestReply::text(text);
    gzip.encoding = TestReply::Encoding::Gzip;
    // Copies the gzip reply and changes the coding and the delivery, so the second path also
    // checks decoding of a body sent in chunks.
    TestReply deflate = gzip;
    deflate.encoding = TestReply::Encoding::Deflate;
    deflate.delivery = TestReply::Delivery::Chunked;
    server.route("/gzip", gzip);
    server.route("/deflate", deflate);

    for (const char* path : {"/gzip", "/deflate"}) {
        SCOPED_TRACE(path);
        net::URLRequest asking(*core::URL::parse(server.url(path)), 10);
        // The value does not name deflate, yet the /deflate reply is expected to be decoded as
        // well. The header must also reach the server exactly as written here.
        asking.setValueForHTTPHeaderField("compress, gzip", "Accept-Encoding");
        auto decoded = load(asking);
        EXPECT_EQ(decoded->events.back(), "finished");
        EXPECT_EQ(decoded->body, text);
        EXPECT_EQ(server.lastRequest(path).header("Accept-Encoding"), "compress, gzip");

        auto raw = load(server.url(path));
        EXPECT_EQ(raw->events.back(), "finished");
        // Differing from the text is not enough, as a damaged body would differ too; being shorter
        // than 5000 bytes shows that it is still in compressed form.
        EXPECT_NE(raw->body, text);
        EXPECT_LT(raw->body.size(), text.size());
    }
}

// The request offers "compress" itself, so the server's answer is legitimate, but the load must
// fail rather than pass undecoded bytes off as content.
TEST(URLConnection, ContentInAnEncodingThatCannotBeDecodedFails) {
    TestServer server;
    // The hex escape ends at \x90 only because "g" is no hex digit; a text starting with a letter
    // from a to f would be swallowed into the escape.
    TestReply compressed = TestReply::text("\x1f\x9d\x90garbage");
    compressed.headers = {{"Content-Encoding", "compress"}};
    server.route("/z", compressed);
    net::URLRequest request(*core::URL::parse(server.url("/z")), 10);
    request.setValueForHTTPHeaderField("compress, gzip", "Accept-Encoding");
    auto delegate = load(request);
    // Looks at the last event only, so a response callback before the failure is allowed.
    EXPECT_EQ(delegate->events.back(), "failed");
    EXPECT_EQ(delegate->errorCode(), URLError::CannotDecodeContentData);
}

// Each row is a different fault, and each must end in exactly one failed callback with a code from
// the URLError domain. Faults found while transferring, while connecting and while reading the URL
// all take this same route, so a delegate needs no second way of learning about errors.
TEST(URLConnection, FaultsEndInTheFailureCallbackWithAClearError) {
    TestServer server;
    server.route("/cut", reply(TestReply::Delivery::CutOff, bodyOf(100000)));
    // A server must not be able to steer a load to a local file, so the redirect has to give the
    // same UnsupportedURL as asking for the file URL directly.
    server.route("/to-file", TestReply::redirect("file:///etc/passwd"));
    testsupport::ResetServer resetting;
    int closed = testsupport::closedPort();

    // The .invalid top-level domain is reserved and never resolves, which makes the unknown host
    // row independent of the network. The BadURL rows are a host with a space in it and a URL with
    // no host at all.
    struct Case {
        const char* name;
        std::string url;
        long code;
    } cases[] = {
        {"body cut off", server.url("/cut"), URLError::NetworkConnectionLost},
        {"connection reset", resetting.url("/x"), URLError::NetworkConnectionLost},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(closed) + "/", URLError::CannotConnectToHost},
        {"unknown host", "http://no-such-host.invalid/", URLError::CannotFindHost},
        {"file URL", "file:///etc/passwd", URLError::UnsupportedURL},
        {"other scheme", "ftp://127.0.0.1/x", URLError::UnsupportedURL},
        {"redirect to a file URL", server.url("/to-file"), URLError::UnsupportedURL},
        {"invalid URL", "http://exa mple.com/", URLError::BadURL},
        {"no host", "http:///path", URLError::BadURL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto delegate = load(c.url);
        // Guards the next line, as back() on an empty event list would be undefined.
        ASSERT_TRUE(delegate->ended());
        EXPECT_EQ(delegate->events.back(), "failed");
        EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "failed"), 1);
        ASSERT_TRUE(delegate->error);
        EXPECT_EQ(delegate->error->domain(), URLError::kDomain);
        EXPECT_EQ(delegate->errorCode(), c.code) << delegate->error->description();
        EXPECT_FALSE(delegate->error->localizedDescription().empty());
    }
}

// 10 * 1024 * 1024 is 10485760 bytes, enough that the body must come in more than one data
// callback in both deliveries, with and without an announced length.
TEST(URLConnection, LargeBodyAndBodyWithoutLengthArriveWhole) {
    TestServer server;
    std::string big = bodyOf(10 * 1024 * 1024);
    server.route("/big", reply(TestReply::Delivery::WithLength, big));
    server.route("/big-chunked", reply(TestReply::Delivery::Chunked, big));
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto delegate = load(server.url(path));
        EXPECT_EQ(delegate->events, (Events{"response", "data", "finished"}));
        EXPECT_EQ(delegate->body.size(), big.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print two 10 MiB strings.
        EXPECT_TRUE(delegate->body == big);
        EXPECT_GT(delegate->dataPieces, 1);
    }
}

TEST(URLConnection, HungServerTimesOutWhenTheManualClockPassesTheTimeout) {
    // Installed before the connection starts, so that its timeout is measured on this clock from
    // the beginning.
    auto clock = core::ManualClock::install();
    TestServer server;
    server.route("/hang", reply(TestReply::Delivery::Hang, ""));
    auto delegate = std::make_shared<RecordingDelegate>();
    auto connection = net::URLConnection::start(net::URLRequest::withURLString(server.url("/hang"), 30), delegate);
    // Waits until the request has reached the server; otherwise the test could time out a load
    // that was still connecting.
    core::RunLoop::main().runUntil([&] { return server.hits("/hang") == 1; }, 10);
    // 29 s is just inside the 30 s timeout, and the further 1.5 s makes 30.5 s, just past it.
    clock->advance(29);
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate->events.empty());
    clock->advance(1.5);
    // No run loop turn stands between advance and this check: the failure has been delivered by
    // the time advance returns.
    EXPECT_EQ(delegate->events, (Events{"failed"}));
    EXPECT_EQ(delegate->errorCode(), URLError::TimedOut);
    // Lets the server answer after the timeout, then turns the loop for 0.2 s with a condition
    // that is never true. The log must still hold the one failure.
    server.releaseHungReplies();
    core::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(delegate->events, (Events{"failed"}));
}

// The same fault on the real clock, to show that the timeout also fires without a clock being
// moved by hand.
TEST(URLConnection, HungServerTimesOutWithinTheRealBound) {
    TestServer server;
    server.route("/hang", reply(TestReply::Delivery::Hang, ""));
    auto delegate = load(net::URLRequest::withURLString(server.url("/hang"), 0.3));
    EXPECT_EQ(delegate->events, (Events{"failed"}));
    EXPECT_EQ(delegate->errorCode(), URLError::TimedOut);
}

TEST(URLConnection, TimeoutCountsIdleTimeNotTheWholeLoad) {
    TestServer server;
    TestReply slow = reply(TestReply::Delivery::Trickle, bodyOf(600));
    slow.pieces = 6;
    slow.pieceIntervalMs = 200;  // 1 s in all, never 1 s without progress
    server.route("/slow", slow);
    // Six pieces have five gaps of 200 ms, so the load takes about 1.0 s. The timeout of 0.9 s
    // lies between one gap and the whole, so it is met only if every piece starts the count
    // afresh.
    auto delegate = load(net::URLRequest::withURLString(server.url("/slow"), 0.9));
    EXPECT_EQ(delegate->events, (Events{"response", "data", "finished"}));
    EXPECT_EQ(delegate->body.size(), 600u);
}

// Cancels from inside a callback, once at the response and once at the first data, while the
// server still has pieces to send. The event that cancelled must stay the last one, and neither
// finished nor failed may follow, since cancelling is not reported as an end.
TEST(URLConnection, CancelStopsEveryFurtherCallback) {
    TestServer server;
    TestReply slow = reply(TestReply::Delivery::Trickle, bodyOf(400));
    slow.pieces = 4;
    slow.pieceIntervalMs = 30;
    server.route("/slow", slow);
    for (const char* moment : {"response", "data"}) {
        SCOPED_TRACE(moment);
        auto delegate = std::make_shared<RecordingDelegate>();
        // The captures by reference hold because the run loop is turned only within this round,
        // while moment is still the same.
        delegate->onEvent = [&](net::URLConnection& connection, const std::string& event) {
            if (event == moment) connection.cancel();
        };
        auto connection = net::URLConnection::start(net::URLRequest::withURLString(server.url("/slow"), 10), delegate);
        core::RunLoop::main().runUntil([&] { return !connection->isLoading(); }, 10);
        // 0.3 s is longer than the three gaps of 30 ms between the pieces, so a late callback
        // would have had time to show up.
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        EXPECT_EQ(delegate->events.back(), moment);
        EXPECT_FALSE(delegate->ended());
    }
}

TEST(URLConnection, CancelRightAfterStartDeliversNothingAndReleasesTheDelegate) {
    TestServer server;
    server.route("/a", TestReply::text("x"));
    auto delegate = std::make_shared<RecordingDelegate>();
    // A weak pointer sees whether the delegate is still held without holding it itself.
    std::weak_ptr<RecordingDelegate> watch = delegate;
    auto connection = net::URLConnection::start(net::URLRequest::withURLString(server.url("/a"), 10), delegate);
    connection->cancel();
    // A second cancel must do no harm.
    connection->cancel();
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(delegate->events.empty());
    // Gives up the test's own reference while the connection handle is still alive; if the
    // delegate is gone after this, the cancelled connection did not keep it.
    delegate.reset();
    EXPECT_TRUE(watch.expired());
}

// Ownership in both directions: a running connection keeps its delegate alive and lets go of it at
// the end, while nothing but the caller's handle keeps the connection going.
TEST(URLConnection, HoldsItsDelegateUntilTheEndAndDroppingTheHandleCancels) {
    TestServer server;
    server.route("/a", TestReply::text("x"));

    // Lives outside the watcher, because the watcher is destroyed once the load is over and could
    // not be asked afterwards.
    std::vector<std::string> seen;
    struct Watcher : RecordingDelegate {
        std::vector<std::string>* seen;
        void connectionDidFinishLoading(net::URLConnection&) override { seen->push_back("finished"); }
    };
    auto watcher = std::make_shared<Watcher>();
    // Must be set before start, as the finish callback writes through this pointer.
    watcher->seen = &seen;
    std::weak_ptr<Watcher> watch = watcher;
    auto connection = net::URLConnection::start(net::URLRequest::withURLString(server.url("/a"), 10), watcher);
    // From here only the connection holds the watcher.
    watcher.reset();
    EXPECT_FALSE(watch.expired());
    core::RunLoop::main().runUntil([&] { return !seen.empty(); }, 10);
    EXPECT_EQ(seen, (Events{"finished"}));
    // The connection variable is still in scope, so the release comes from the load ending and not
    // from the handle going away.
    EXPECT_TRUE(watch.expired());

    auto dropped = std::make_shared<RecordingDelegate>();
    // The returned handle is a temporary that dies at the end of this statement, which cancels the
    // load before the run loop turns.
    net::URLConnection::start(net::URLRequest::withURLString(server.url("/a"), 10), dropped);
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(dropped->events.empty());
}

TEST(URLConnection, ManyConcurrentLoadsEachGetTheirOwnBody) {
    TestServer server;
    std::vector<std::shared_ptr<RecordingDelegate>> delegates;
    // The handles have to be stored, since a dropped one would cancel its load.
    std::vector<std::shared_ptr<net::URLConnection>> connections;
    for (int i = 0; i < 8; ++i) {
        std::string path = "/n" + std::to_string(i);
        // Even numbers are sent with a length and odd ones in chunks. The path at the front makes
        // each body unique: number 3 gets "/n3" and 300 letters, 303 bytes, and number 0 only
        // "/n0". A body delivered to the wrong delegate therefore shows.
        server.route(path, reply(i % 2 ? TestReply::Delivery::Chunked : TestReply::Delivery::WithLength, path + bodyOf(i * 100)));
        delegates.push_back(std::make_shared<RecordingDelegate>());
        connections.push_back(net::URLConnection::start(net::URLRequest::withURLString(server.url(path), 10), delegates.back()));
    }
    core::RunLoop::main().runUntil(
        [&] { return std::all_of(delegates.begin(), delegates.end(), [](auto& d) { return d->ended(); }); }, 20);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(delegates[i]->events, (Events{"response", "data", "finished"})) << i;
        EXPECT_EQ(delegates[i]->body, "/n" + std::to_string(i) + bodyOf(i * 100));
    }
}

// Eight equal loads race, and the first to finish cancels the seven others from within its own
// callback, some by cancel() and some by dropping the handle. Results that are already on their
// way for those seven must not come through.
TEST(URLConnection, CancellingOrDroppingOthersInsideACallbackStopsTheirResults) {
    TestServer server;
    server.route("/a", reply(TestReply::Delivery::WithLength, bodyOf(2000)));
    constexpr int kCount = 8;
    std::vector<std::shared_ptr<RecordingDelegate>> delegates;
    std::vector<std::shared_ptr<net::URLConnection>> connections;
    // Holds the number of events each delegate had at the moment of cancelling. Being filled also
    // marks that a first finisher has acted.
    std::vector<size_t> eventsAtCancel;
    for (int i = 0; i < kCount; ++i) {
        auto delegate = std::make_shared<RecordingDelegate>();
        // The index is captured by value, since the loop variable has moved on by the time the
        // callback runs.
        delegate->onEvent = [&, i](net::URLConnection&, const std::string& event) {
            if (event != "finished" || !eventsAtCancel.empty()) return;
            for (int other = 0; other < kCount; ++other) {
                // Also records the finisher's own count before skipping it, so that positions in
                // this list match those in delegates.
                eventsAtCancel.push_back(delegates[other]->events.size());
                if (other == i) continue;
                if (other % 2) connections[other].reset();  // dropping the handle cancels too
                else connections[other]->cancel();
            }
        };
        delegates.push_back(delegate);
        connections.push_back(net::URLConnection::start(net::URLRequest::withURLString(server.url("/a"), 10), delegate));
    }
    core::RunLoop::main().runUntil([&] { return !eventsAtCancel.empty(); }, 20);
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    ASSERT_EQ(eventsAtCancel.size(), size_t(kCount));
    int finished = 0;
    for (int i = 0; i < kCount; ++i) {
        // The finisher may go on past its recorded count; the others must stand exactly where they
        // were.
        if (delegates[i]->ended()) {
            ++finished;
            continue;
        }
        EXPECT_EQ(delegates[i]->events.size(), eventsAtCancel[i]) << i;
    }
    EXPECT_EQ(finished, 1);
}
