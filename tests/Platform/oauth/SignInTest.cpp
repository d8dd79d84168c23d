/*
 * Runs the whole OAuth sign-in against a local OAuthTestProvider and then uses the token. The
 * fixture's signIn takes a client through the request token, the user's approval and the access
 * token; each test goes on from there with signed requests, altered requests or the keychain.
 * Requests go through fetch(), which wraps an oauth::Fetcher and turns the main run loop until it
 * reports. The provider counts what it accepts and lists what it rejects, and the tests check
 * those lists as well as the replies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/RunLoop.h"
#include "oauth/Client.h"
#include "oauth/Fetcher.h"
#include "oauth/TokenKeychain.h"
#include "security/Keychain.h"
#include "support/OAuthTestProvider.h"
#include "support/SecretServiceSession.h"

namespace {

using testsupport::OAuthTestProvider;

struct FetchResult {
    bool done = false;
    int calls = 0;
    std::string body;
    std::optional<core::Error> error;
};

// Runs one fetch to its end on the main run loop.
FetchResult fetch(net::URLRequest request) {
    FetchResult result;
    auto fetcher = oauth::Fetcher::make(std::move(request));
    // The callback writes to result by reference, so this function must not return while a report
    // is still to come.
    bool started = fetcher->start([&result](oauth::Fetcher&, const core::Data& data, const std::optional<core::Error>& error) {
        ++result.calls;
        result.done = true;
        result.body.assign(data.begin(), data.end());
        result.error = error;
    });
    EXPECT_TRUE(started);
    core::RunLoop::main().runUntil([&] { return result.done; }, 10);
    // Runs what is already queued while the fetcher and result still exist.
    core::RunLoop::main().runUntilIdle();
    return result;
}

class OAuthSignIn : public ::testing::Test {
protected:
    // The key and the secret must equal those in makeClient, or every signature is refused. Both
    // hold characters that need encoding, a space and an ampersand. A new provider per test starts
    // its counts at zero.
    OAuthTestProvider provider{"consumer key 1", "consumer secret&1"};

    oauth::Client makeClient(const std::string& consumerSecret = "consumer secret&1") {
        oauth::Client client("consumer key 1", consumerSecret, "Test Provider");
        client.setCallback("app-scheme://oauth/authenticatedVerifier");
        client.setScope(provider.url("/"));
        client.setDisplayName("Test Phone");
        return client;
    }

    // Legs 1 to 3; answers whether the client ends with an access token.
    bool signIn(oauth::Client& client) {
        // Lets the same client sign in again without an old token getting into leg 1.
        client.clearToken();
        auto leg1 = net::URLRequest::withURLString(provider.url(OAuthTestProvider::kRequestTokenPath), 30);
        if (!client.addRequestTokenHeaderToRequest(leg1)) return false;
        auto reply = fetch(leg1);
        // A refused request arrives as an error, so the body is read as a token only when there is
        // none.
        if (reply.error || !client.setKeysForResponseString(reply.body)) return false;

        auto page = client.authorizeURL(*core::URL::parse(provider.url(OAuthTestProvider::kAuthorizePath)));
        if (!page) return false;
        // Stands for the user's visit to the page: it answers the callback URL whose query carries
        // the values that leg 3 needs, in the same form as a token reply.
        std::string callback = provider.approve(page->absoluteString());
        auto callbackURL = core::URL::parse(callback);
        if (!callbackURL || !callbackURL->query() || !client.setKeysForResponseString(*callbackURL->query()))
            return false;

        auto leg3 = net::URLRequest::withURLString(provider.url(OAuthTestProvider::kAccessTokenPath));
        if (!client.addAccessTokenHeaderToRequest(leg3)) return false;
        reply = fetch(leg3);
        if (reply.error) return false;
        // setKeysForResponseString replaces only the fields it is given, so the request token and
        // its secret are cleared first and cannot survive a reply that lacks one of them.
        client.clearToken();
        if (!client.setKeysForResponseString(reply.body)) return false;
        // Has to come after clearToken, which resets this flag; without it canSign() stays false.
        client.setHasAccessToken(true);
        return client.canSign();
    }
};

TEST_F(OAuthSignIn, ThreeLegsThenSignedResourceRequests) {
    auto client = makeClient();
    ASSERT_TRUE(signIn(client)) << ::testing::PrintToString(provider.rejections());
    auto query = provider.lastRequestTokenQuery();
    EXPECT_EQ(query["scope"], provider.url("/"));
    EXPECT_EQ(query["xoauth_displayname"], "Test Phone");

    // A GET with a query, and a POST with a form body: both are in the signature.
    auto get = net::URLRequest::withURLString(provider.url(OAuthTestProvider::kResourcePath) + "?count=10&q=a+b%2Fc");
    ASSERT_TRUE(client.authorizeRequest(get));
    auto reply = fetch(get);
    EXPECT_FALSE(reply.error);
    EXPECT_EQ(reply.body, "resource for " + client.token());
    // The same request object signed again gets a fresh nonce and is accepted again.
    ASSERT_TRUE(client.authorizeRequest(get));
    EXPECT_FALSE(fetch(get).error);

    auto post = net::URLRequest::withURLString(provider.url(OAuthTestProvider::kResourcePath));
    post.setMethod(net::HTTPMethod::Post);
    // The content type and the body are set before signing, since the form fields are part of what
    // is signed. The note mixes a plus sign, a UTF-8 letter and an encoded ampersand, so decoding
    // and encoding again must agree on both sides.
    post.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    std::string form = "amount=12.50&note=caf%C3%A9+%26+more";
    post.setBody(core::Data(form.begin(), form.end()));
    ASSERT_TRUE(client.authorizeRequest(post));
    EXPECT_FALSE(fetch(post).error);

    // Five signed requests: leg 1, leg 3, the GET sent twice and the POST. The authorize page is
    // not signed and does not count.
    EXPECT_EQ(provider.acceptedRequests(), 5);
    EXPECT_TRUE(provider.rejections().empty()) << ::testing::PrintToString(provider.rejections());
}

TEST_F(OAuthSignIn, ProviderRefusesWhatWasNotSignedAsSent) {
    auto client = makeClient();
    ASSERT_TRUE(signIn(client));

    // The query changed after signing.
    auto tampered = net::URLRequest::withURLString(provider.url(OAuthTestProvider::kResourcePath) + "?count=10");
    ASSERT_TRUE(client.authorizeRequest(tampered));
    // Swaps the URL but leaves the header made for count=10, so the provider computes another
    // signature for count=1000 and answers 401.
    tampered.setURL(core::URL::parse(provider.url(OAuthTestProvider::kResourcePath) + "?count=1000"));
    auto reply = fetch(tampered);
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->domain(), oauth::Fetcher::kStatusErrorDomain);
    EXPECT_EQ(reply.error->code(), 401);
    EXPECT_EQ(reply.body, "oauth_problem=signature_invalid");  // the body still arrives

    // A client with the wrong consumer secret fails at leg 1.
    auto wrong = makeClient("not the secret");
    EXPECT_FALSE(signIn(wrong));
    auto rejections = provider.rejections();
    // One rejection for the altered query and one for the wrong secret. There is no third, as
    // signIn gives up at the first refused leg.
    ASSERT_EQ(rejections.size(), 2u);
    EXPECT_EQ(rejections[1], "signature_invalid");
}

TEST_F(OAuthSignIn, TokenSurvivesInTheKeychain) {
    // The test writes to and removes from the standard keychain, so it runs only inside a private
    // session.
    if (!testsupport::insidePrivateSecretService()) GTEST_SKIP() << "needs tests/support/with-secret-service";
    auto client = makeClient();
    ASSERT_TRUE(signIn(client));
    oauth::TokenKeychain store(security::Keychain::standard(), "Test Service", "OAuth");
    ASSERT_EQ(store.save(client), security::KeychainStatus::Success);

    // A new client with the same consumer key and secret but no token; only load can make it able
    // to sign.
    auto restored = makeClient();
    ASSERT_EQ(store.load(restored), security::KeychainStatus::Success);
    EXPECT_TRUE(restored.canSign());
    EXPECT_EQ(restored.token(), client.token());
    auto request = net::URLRequest::withURLString(provider.url(OAuthTestProvider::kResourcePath));
    ASSERT_TRUE(restored.authorizeRequest(request));
    EXPECT_FALSE(fetch(request).error);

    // Saving a client without an access token removes the item.
    restored.clearToken();
    EXPECT_EQ(store.save(restored), security::KeychainStatus::Success);
    EXPECT_EQ(store.load(restored), security::KeychainStatus::ItemNotFound);
    EXPECT_FALSE(restored.hasAccessToken());
}

// The item exists but holds no token, so load must answer Failure, as distinct from the
// ItemNotFound of an empty keychain, and leave the client unable to sign.
TEST(OAuthTokenKeychain, StoredTextWithoutATokenDoesNotSignIn) {
    if (!testsupport::insidePrivateSecretService()) GTEST_SKIP() << "needs tests/support/with-secret-service";
    auto keychain = security::Keychain::standard();
    // Written past the store, under the same service and account names that it will read.
    ASSERT_EQ(keychain->setString("Test Service", "OAuth", "serviceProvider=x"), security::KeychainStatus::Success);
    oauth::TokenKeychain store(keychain, "Test Service", "OAuth");
    oauth::Client client("key", "secret");
    EXPECT_EQ(store.load(client), security::KeychainStatus::Failure);
    EXPECT_FALSE(client.canSign());
}

TEST(OAuthFetcher, StoppedFetchNeverReports) {
    OAuthTestProvider provider("k", "s");
    int calls = 0;
    auto fetcher = oauth::Fetcher::make(net::URLRequest::withURLString(provider.url("/oauth/request_token")));
    fetcher->setComment("request token for 127.0.0.1");
    fetcher->properties()["FetchType"] = "request";
    ASSERT_TRUE(fetcher->start([&calls](oauth::Fetcher&, const core::Data&, const std::optional<core::Error>&) { ++calls; }));
    // A fetcher takes one fetch at a time: a second start while the first is running is refused.
    EXPECT_FALSE(fetcher->start([](oauth::Fetcher&, const core::Data&, const std::optional<core::Error>&) {}));
    EXPECT_TRUE(fetcher->isFetching());
    fetcher->stop();
    EXPECT_FALSE(fetcher->isFetching());
    // A later fetch to the same provider runs to its end; the stopped one stays silent.
    auto later = fetch(net::URLRequest::withURLString(provider.url("/oauth/request_token")));
    EXPECT_TRUE(later.error);
    EXPECT_EQ(calls, 0);
    // An empty request with no callback is turned down by start's return value.
    EXPECT_FALSE(oauth::Fetcher::make(net::URLRequest())->start(nullptr));
}

}  // namespace
