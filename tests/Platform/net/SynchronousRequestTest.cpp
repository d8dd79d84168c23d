/*
 * Checks the blocking form of a load, which returns body, response and error together in one
 * result. Most of the work is done by a helper that runs the request on another thread and waits
 * for it. Each test sets up a route on a local server, sends one or more requests and compares the
 * result, in some cases also with what the server received. Replies without a body and failed
 * loads are covered too.
 */
#include <gtest/gtest.h>

#include <future>

#include "net/URLConnection.h"
#include "net/URLError.h"
#include "support/TestServer.h"

using net::URLError;
using testsupport::TestReply;
using testsupport::TestServer;

namespace {

// Loads on a background thread, as the synchronous form is meant to be used.
net::URLLoadResult loadInBackground(const net::URLRequest& request) {
    // The request is copied into the thread's function, and get() blocks until the result is
    // there, so the test itself stays sequential.
    return std::async(std::launch::async, [request] { return net::URLConnection::sendSynchronousRequest(request); }).get();
}

net::URLRequest requestFor(const std::string& url, core::TimeInterval timeout = 10) {
    return net::URLRequest::withURLString(url, timeout);
}

}  // namespace

TEST(SynchronousRequest, AnswersBodyStatusAndHeaders) {
    TestServer server;
    TestReply reply = TestReply::text("hello", 201);
    reply.headers = {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}};
    // A chunked reply carries no total length, so the body must be put together from its chunks
    // until the end mark.
    reply.delivery = TestReply::Delivery::Chunked;
    server.route("/r", reply);
    auto result = loadInBackground(requestFor(server.url("/r")));
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.statusCode(), 201);
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), "hello");
    // The name is asked for in lower case although the server sent "Last-Modified": header names
    // are compared without regard to case.
    EXPECT_EQ(result.response->valueForHTTPHeaderField("last-modified"), "Wed, 21 Oct 2015 07:28:00 GMT");
}

TEST(SynchronousRequest, HeadAnswersHeadersWithoutBody) {
    TestServer server;
    TestReply reply = TestReply::text("0123456789");
    reply.lastModified = "Wed, 21 Oct 2015 07:28:00 GMT";
    server.route("/page", reply);
    // A client that waited for the announced ten bytes after a HEAD would run into this short
    // timeout and fail.
    auto request = requestFor(server.url("/page"), 1.5);
    request.setMethod(net::HTTPMethod::Head);
    auto result = loadInBackground(request);
    EXPECT_TRUE(result.succeeded());
    EXPECT_TRUE(result.data.empty());
    EXPECT_EQ(result.response->valueForHTTPHeaderField("Last-Modified"), reply.lastModified);
    // The length comes from the header and is that of "0123456789", even though no data arrived.
    EXPECT_EQ(result.response->expectedContentLength(), 10);
    EXPECT_EQ(server.lastRequest("/page").method, "HEAD");
}

TEST(SynchronousRequest, ConditionalRequestGets304WithItsValidators) {
    TestServer server;
    TestReply reply = TestReply::text("rates");
    // The quotes belong to the value of an ETag and must come back unchanged in If-None-Match.
    reply.etag = "\"v1\"";
    reply.lastModified = "Wed, 21 Oct 2015 07:28:00 GMT";
    server.route("/rates", reply);

    auto first = loadInBackground(requestFor(server.url("/rates")));
    ASSERT_EQ(first.statusCode(), 200);
    EXPECT_EQ(first.response->valueForHTTPHeaderField("ETag"), "\"v1\"");

    struct Case {
        const char* header;
        std::string value;
    } cases[] = {{"If-None-Match", "\"v1\""}, {"If-Modified-Since", reply.lastModified}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        auto conditional = requestFor(server.url("/rates"));
        // The value comes first and the header name second.
        conditional.setValueForHTTPHeaderField(c.value, c.header);
        auto again = loadInBackground(conditional);
        // A 304 counts as success with an empty body, so callers must look at the status before
        // they use the data.
        EXPECT_TRUE(again.succeeded());
        EXPECT_EQ(again.statusCode(), 304);
        EXPECT_TRUE(again.data.empty());
    }
    // One plain and two conditional requests: each reached the server, and none was answered from
    // a local copy.
    EXPECT_EQ(server.hits("/rates"), 3);
}

TEST(SynchronousRequest, FaultsAnswerTheSameErrorsAsTheConnection) {
    TestServer server;
    TestReply cut = TestReply::text(std::string(50000, 'x'));
    cut.delivery = TestReply::Delivery::CutOff;
    server.route("/cut", cut);
    TestReply hang;
    hang.delivery = TestReply::Delivery::Hang;
    server.route("/hang", hang);

    struct Case {
        const char* name;
        net::URLRequest request;
        long code;
        // True for the cut-off reply alone: its headers arrived before the connection broke, so
        // the result holds both a response and an error.
        bool hasResponse;
    } cases[] = {
        {"cut off", requestFor(server.url("/cut")), URLError::NetworkConnectionLost, true},
        {"hang", requestFor(server.url("/hang"), 0.3), URLError::TimedOut, false},
        {"file URL", requestFor("file:///etc/passwd"), URLError::UnsupportedURL, false},
        {"no URL", net::URLRequest(), URLError::BadURL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = loadInBackground(c.request);
        ASSERT_FALSE(result.succeeded());
        EXPECT_EQ(result.error->code(), c.code) << result.error->description();
        EXPECT_EQ(result.response.has_value(), c.hasResponse);
        // The status is 0 without a response. The cut-off load still says 200, so the status alone
        // doesn't tell whether a load succeeded.
        EXPECT_EQ(result.statusCode(), c.hasResponse ? 200 : 0);
    }
}
