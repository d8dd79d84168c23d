/*
 * Checks which redirects a connection follows, what the next request looks like and when a
 * delegate may decide on it. A plain and an encrypted server stand ready for each test, and the
 * test adds its own routes. Loads run either with the plain recording delegate or with one that is
 * asked before a hop and can pass the request on or refuse it. Hit counts and last requests on the
 * servers then show what was really sent, beyond what the delegate was told.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/TLSSettings.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "support/TestServer.h"
#include "RecordingDelegate.h"

using net::URLError;
using testsupport::TestReply;
using testsupport::TestServer;

namespace {

// Decides on each redirect, as a web view does, and notes what it was asked.
class DecidingDelegate : public nettest::RecordingDelegate {
public:
    bool decidesOnRedirects() const override { return true; }
    std::optional<net::URLRequest> connectionWillSendRequest(net::URLConnection&, const net::URLRequest& request,
                                                             const net::URLResponse& redirect) override {
        // Noted before deciding, so a refused hop appears in the lists too. Each status is that of
        // the reply that caused the request at the same index.
        asked.push_back(request);
        statuses.push_back(redirect.statusCode());
        // Without a decide function the proposed request goes on unchanged.
        return decide ? decide(request) : std::optional<net::URLRequest>(request);
    }
    std::vector<net::URLRequest> asked;
    std::vector<int> statuses;
    std::function<std::optional<net::URLRequest>(const net::URLRequest&)> decide;
};

std::shared_ptr<DecidingDelegate> loadDeciding(const net::URLRequest& request,
                                               std::function<std::optional<net::URLRequest>(const net::URLRequest&)> decide = {}) {
    auto delegate = std::make_shared<DecidingDelegate>();
    delegate->decide = std::move(decide);
    auto connection = net::URLConnection::start(request, delegate);
    // A refused redirect ends the load without a callback, so ended() would stay false and the
    // loop would run its full 20 seconds. Asking isLoading() covers that case.
    core::RunLoop::main().runUntil([&] { return delegate->ended() || !connection->isLoading(); }, 20);
    return delegate;
}

net::URLRequest requestFor(const std::string& url) { return net::URLRequest::withURLString(url, 10); }

class Redirects : public ::testing::Test {
protected:
    Redirects() : secure(TestServer::Scheme::HTTPS) {
        // Without this authority the encrypted loads would fail on the certificate and never get
        // as far as a redirect.
        net::TLSSettings::setAdditionalCAFile(secure.writeAuthorityFile());
        // The two landing pages have different bodies so that a test can tell which server
        // answered.
        plain.route("/landing", TestReply::text("plain text"));
        secure.route("/landing", TestReply::text("still encrypted"));
        secure.route("/down", TestReply::redirect(plain.url("/landing")));
        secure.route("/hop", TestReply::redirect("/landing", 307));
    }
    // The setting is static and outlives the fixture, so the path to this server's authority file
    // is not left in place for later tests.
    ~Redirects() override { net::TLSSettings::setAdditionalCAFile(""); }

    TestServer plain;
    TestServer secure;
};

}  // namespace

TEST_F(Redirects, AnHttpsLoadIsNeverRedirectedToHttp) {
    auto followed = nettest::load(requestFor(secure.url("/down")));
    // No "response" comes first: the redirect reply itself isn't reported when the load fails on
    // it.
    EXPECT_EQ(followed->events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(followed->errorCode(), URLError::UnsupportedURL);

    auto sync = net::URLConnection::sendSynchronousRequest(requestFor(secure.url("/down")));
    ASSERT_FALSE(sync.succeeded());
    EXPECT_EQ(sync.error->code(), URLError::UnsupportedURL);

    auto decided = loadDeciding(requestFor(secure.url("/down")));
    EXPECT_EQ(decided->events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(decided->errorCode(), URLError::UnsupportedURL);
    // The delegate isn't even asked, so it has no chance to allow the step down to http. The hit
    // count then shows that nothing went out unencrypted.
    EXPECT_TRUE(decided->asked.empty());
    EXPECT_EQ(plain.hits("/landing"), 0);

    // https to https is followed, plain http anywhere.
    EXPECT_EQ(nettest::load(requestFor(secure.url("/hop")))->body, "still encrypted");
    EXPECT_EQ(loadDeciding(requestFor(secure.url("/hop")))->body, "still encrypted");
    plain.route("/up", TestReply::redirect(secure.url("/landing")));
    EXPECT_EQ(nettest::load(requestFor(plain.url("/up")))->body, "still encrypted");
}

TEST_F(Redirects, ADecidingDelegateIsAskedBeforeEachHop) {
    plain.route("/a", TestReply::redirect("/b", 301));
    plain.route("/b", TestReply::redirect(plain.url("/landing"), 302));
    auto delegate = loadDeciding(requestFor(plain.url("/a")));
    // The two redirect replies leave no events of their own; the delegate sees them through
    // connectionWillSendRequest.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"response", "data", "finished"}));
    EXPECT_EQ(delegate->body, "plain text");
    EXPECT_EQ(delegate->response->url().absoluteString(), plain.url("/landing"));
    ASSERT_EQ(delegate->asked.size(), 2u);
    // The relative target "/b" has been resolved to a full URL by the time the delegate sees it.
    EXPECT_EQ(delegate->asked[0].url()->absoluteString(), plain.url("/b"));
    EXPECT_EQ(delegate->asked[1].url()->absoluteString(), plain.url("/landing"));
    EXPECT_EQ(delegate->statuses, (std::vector<int>{301, 302}));

    // Refused, the load ends there without another callback, and the target is never asked.
    auto refused = loadDeciding(requestFor(plain.url("/a")), [](const net::URLRequest&) { return std::nullopt; });
    EXPECT_TRUE(refused->events.empty());
    // The one hit comes from the first load. A second would mean that the refused request was sent
    // anyway.
    EXPECT_EQ(plain.hits("/b"), 1);
}

TEST_F(Redirects, TheRedirectedRequestFollowsTheRulesOfEachStatus) {
    // This is the same server under another host name, so the test can check that credentials are
    // dropped on a change of host while still reading the request from plain.
    const std::string elsewhere = "http://localhost:" + std::to_string(plain.port());
    plain.route("/see-other", TestReply::redirect("/landing", 303));
    plain.route("/temporary", TestReply::redirect("/landing", 307));
    plain.route("/moved", TestReply::redirect(elsewhere + "/landing", 302));
    plain.route("/to-file", TestReply::redirect("file:///etc/hostname"));
    plain.route("/loop", TestReply::redirect("/loop"));

    // This request is reused for three loads with just its URL changed, so method, body and
    // Authorization are the same at the start of each.
    net::URLRequest post = requestFor(plain.url("/see-other"));
    post.setMethod(net::HTTPMethod::Post);
    post.setBody(core::Data{'x'});
    post.setValueForHTTPHeaderField("Basic c2VjcmV0", "Authorization");
    auto seeOther = loadDeciding(post);
    ASSERT_EQ(seeOther->asked.size(), 1u);
    // 303 turns the POST into a GET and drops the body, while 307 below repeats the POST with its
    // body "x".
    EXPECT_EQ(seeOther->asked[0].method(), net::HTTPMethod::Get);
    EXPECT_TRUE(seeOther->asked[0].body().empty());
    EXPECT_EQ(seeOther->asked[0].valueForHTTPHeaderField("Authorization"), "Basic c2VjcmV0");  // same host
    EXPECT_EQ(plain.lastRequest("/landing").method, "GET");

    post.setURL(core::URL::parse(plain.url("/temporary")));
    auto temporary = loadDeciding(post);
    ASSERT_EQ(temporary->asked.size(), 1u);
    EXPECT_EQ(temporary->asked[0].method(), net::HTTPMethod::Post);
    EXPECT_EQ(plain.lastRequest("/landing").body, "x");

    post.setURL(core::URL::parse(plain.url("/moved")));
    auto moved = loadDeciding(post);
    ASSERT_EQ(moved->asked.size(), 1u);
    EXPECT_FALSE(moved->asked[0].valueForHTTPHeaderField("Authorization"));  // not to another host
    // Checked at the server as well, since the request shown to the delegate need not be the one
    // sent.
    EXPECT_FALSE(plain.lastRequest("/landing").hasHeader("Authorization"));

    auto toFile = loadDeciding(requestFor(plain.url("/to-file")));
    EXPECT_EQ(toFile->errorCode(), URLError::UnsupportedURL);
    // A file target is refused before the delegate is asked, unlike the app scheme in the next
    // test.
    EXPECT_TRUE(toFile->asked.empty());

    auto loop = loadDeciding(requestFor(plain.url("/loop")));
    EXPECT_EQ(loop->errorCode(), URLError::TooManyRedirects);
    // The route leads to itself, so only the limit ends the load: the delegate is asked about 16
    // hops before it gives up.
    EXPECT_EQ(loop->asked.size(), 16u);
}

TEST_F(Redirects, ARedirectToAnAppsSchemeIsPutToTheDeciderButNeverLoaded) {
    const std::string back = "no.bank.app://oauth/done?code=1";
    plain.route("/form", TestReply::redirect(back, 302));
    secure.route("/form", TestReply::redirect(back, 302));
    // Both servers are tried because leaving https for plain http is refused without asking; a
    // target with an app's scheme must reach the delegate from either.
    for (TestServer* server : {&plain, &secure}) {
        net::URLRequest post = requestFor(server->url("/form"));
        post.setMethod(net::HTTPMethod::Post);
        post.setBody(core::Data{'x'});

        // Taken over by the decider: the load ends there without another callback.
        auto taken = loadDeciding(post, [](const net::URLRequest&) { return std::nullopt; });
        ASSERT_EQ(taken->asked.size(), 1u) << server->url("/form");
        EXPECT_EQ(taken->asked[0].url()->absoluteString(), back);
        // 302 also turns a POST into a GET, so the form's body isn't carried to the app's URL.
        EXPECT_EQ(taken->asked[0].method(), net::HTTPMethod::Get);
        EXPECT_TRUE(taken->events.empty());

        // Let through, it still cannot load.
        auto letThrough = loadDeciding(post);
        EXPECT_EQ(letThrough->asked.size(), 1u);
        EXPECT_EQ(letThrough->events, (std::vector<std::string>{"failed"}));
        EXPECT_EQ(letThrough->errorCode(), URLError::UnsupportedURL);

        // Without a decider the connection does not follow it either.
        EXPECT_EQ(nettest::load(post)->errorCode(), URLError::UnsupportedURL);
    }
}
