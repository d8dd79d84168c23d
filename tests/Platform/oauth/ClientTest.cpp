/*
 * Checks how oauth::Client signs requests and keeps its token, without any network. Token replies
 * go in through setKeysForResponseString as form-encoded text, and the results are read back from
 * the Authorization header, the request's URL or the persistence text. The order of the three legs
 * shows in the tests: no token at first, then a request token that can open the authorize page and
 * fetch an access token, and only then, once setHasAccessToken(true) is called, signed resource
 * requests. Fixed nonces and time stamps make signatures repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/URLRequest.h"
#include "oauth/Client.h"

namespace {

// Answers an empty string for an unsigned request, so searches in the result just find nothing.
std::string header(const net::URLRequest& request) {
    return request.valueForHTTPHeaderField("Authorization").value_or("");
}

// A client holding an access token, with fixed nonces and time stamps.
oauth::Client signedInClient() {
    // The ampersand matters: OAuth joins the consumer secret and the token secret with "&" to form
    // the signing key, so an ampersand inside a secret has to be encoded first.
    oauth::Client client("consumer key", "consumer&secret", "Test Provider");
    client.setKeysForResponseString("oauth_token=tok%2F1&oauth_token_secret=token+secret");
    client.setHasAccessToken(true);
    int nonce = 0;
    // The counter lives inside the lambda, hence mutable; the nonces are nonce-1, nonce-2 and so
    // on, one per signature.
    client.setNonceSource([nonce]() mutable { return "nonce-" + std::to_string(++nonce); });
    client.setTimestampSource([] { return std::string("1700000000"); });
    return client;
}

// Pins the whole header, including the order of its fields. The token was given as tok%2F1, is
// held as tok/1 and is encoded again on output. The query parameter count=10 is not in the header,
// yet it goes into the signature.
TEST(OAuthClient, SignsAResourceRequestWithItsQueryInTheSignature) {
    auto client = signedInClient();
    auto request = net::URLRequest::withURLString("https://api.example.com/accounts?count=10");
    ASSERT_TRUE(client.authorizeRequest(request));
    // The signature was computed independently for exactly these values.
    EXPECT_EQ(header(request),
              "OAuth oauth_consumer_key=\"consumer%20key\", oauth_token=\"tok%2F1\", "
              "oauth_signature_method=\"HMAC-SHA1\", oauth_signature=\"2NmXJ6%2BbkE9XPFjnKNF1w1ucO5g%3D\", "
              "oauth_timestamp=\"1700000000\", oauth_nonce=\"nonce-1\", oauth_version=\"1.0\"");
}

TEST(OAuthClient, ResigningReplacesTheHeaderWithAFreshNonce) {
    auto client = signedInClient();
    auto request = net::URLRequest::withURLString("https://api.example.com/accounts");
    ASSERT_TRUE(client.authorizeRequest(request));
    std::string first = header(request);
    ASSERT_TRUE(client.authorizeRequest(request));
    std::string second = header(request);
    EXPECT_NE(first, second);
    EXPECT_NE(second.find("oauth_nonce=\"nonce-2\""), std::string::npos);
    // The first nonce must be gone altogether: a header appended to the old one would still
    // contain it.
    EXPECT_EQ(second.find("nonce-1"), std::string::npos);
}

TEST(OAuthClient, TimestampComesFromTheSharedClockByDefault) {
    // The fraction is cut off and not rounded, so .75 still gives 1234567890.
    core::ManualClock::install(1234567890.75);
    oauth::Client client("key", "secret");
    auto request = net::URLRequest::withURLString("https://example.com/request_token");
    ASSERT_TRUE(client.addRequestTokenHeaderToRequest(request));
    EXPECT_NE(header(request).find("oauth_timestamp=\"1234567890\""), std::string::npos);
}

// The callback travels in the header, while the scope and the display name are added to the query
// of the URL. The space in the name becomes %20 and not a plus sign.
TEST(OAuthClient, RequestTokenLegCarriesCallbackScopeAndDisplayName) {
    oauth::Client client("key", "secret");
    client.setCallback("app-scheme://oauth/authenticatedVerifier");
    client.setScope("https://bank.example/");
    client.setDisplayName("My App");
    auto request = net::URLRequest::withURLString("https://bank.example/logon/getRequestToken");
    ASSERT_TRUE(client.addRequestTokenHeaderToRequest(request));
    EXPECT_EQ(request.url()->absoluteString(),
              "https://bank.example/logon/getRequestToken?scope=https%3A%2F%2Fbank.example%2F&xoauth_displayname=My%20App");
    std::string text = header(request);
    EXPECT_NE(text.find("oauth_callback=\"app-scheme%3A%2F%2Foauth%2FauthenticatedVerifier\""), std::string::npos);
    EXPECT_EQ(text.find("oauth_token="), std::string::npos);  // no token yet: left out, not empty
    EXPECT_EQ(text.find("oauth_verifier="), std::string::npos);
}

// Follows one token through both steps: req%2B1 is decoded to req+1 on input and encoded once on
// output. Encoding it twice would give req%252B1.
TEST(OAuthClient, AuthorizePageAndAccessLegUseTheRequestToken) {
    oauth::Client client("key", "secret");
    client.setScope("https://bank.example/");
    EXPECT_FALSE(client.authorizeURL(*core::URL::parse("https://bank.example/authorize")));  // no token yet
    ASSERT_TRUE(client.setKeysForResponseString("oauth_token=req%2B1&oauth_token_secret=rs&oauth_callback_confirmed=true"));
    // The page already has a query, so the token and the scope are appended after friendlyname,
    // which keeps its own encoding.
    auto page = client.authorizeURL(*core::URL::parse("https://bank.example/authorize?friendlyname=Phone%201"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->absoluteString(),
              "https://bank.example/authorize?friendlyname=Phone%201&oauth_token=req%2B1&scope=https%3A%2F%2Fbank.example%2F");

    // The callback's query is read by the same method as a token reply and adds the verifier.
    ASSERT_TRUE(client.setKeysForResponseString("oauth_token=req%2B1&oauth_verifier=v%201"));
    auto access = net::URLRequest::withURLString("https://bank.example/getAccessToken");
    ASSERT_TRUE(client.addAccessTokenHeaderToRequest(access));
    EXPECT_NE(header(access).find("oauth_token=\"req%2B1\""), std::string::npos);
    EXPECT_NE(header(access).find("oauth_verifier=\"v%201\""), std::string::npos);
    EXPECT_FALSE(client.canSign());  // a request token does not sign resources
    EXPECT_FALSE(client.authorizeRequest(access));
}

// Values are form-decoded, so a+b becomes "a b" and s%26t becomes "s&t". A field the reply does
// not mention keeps its value, which is why the token survives the reply that holds only a
// verifier.
TEST(OAuthClient, TokenRepliesUpdateOnlyTheFieldsTheyHold) {
    oauth::Client client("key", "secret");
    ASSERT_TRUE(client.setKeysForResponseString("oauth_token=a+b&oauth_token_secret=s%26t&email=x%40y.example"));
    EXPECT_EQ(client.token(), "a b");
    EXPECT_EQ(client.tokenSecret(), "s&t");
    ASSERT_TRUE(client.setKeysForResponseString("oauth_verifier=v"));
    EXPECT_EQ(client.token(), "a b");
    EXPECT_EQ(client.verifier(), "v");
    // A reply that does not decode changes nothing.
    EXPECT_FALSE(client.setKeysForResponseString("oauth_token=zz&oauth_token_secret=%G1"));
    EXPECT_EQ(client.token(), "a b");
    client.clearToken();
    EXPECT_EQ(client.token(), "");
    EXPECT_EQ(client.tokenSecret(), "");
    EXPECT_FALSE(client.hasAccessToken());
}

TEST(OAuthClient, PersistenceTextKeepsTheKeyOrderAndLeavesOutEmptyPairs) {
    oauth::Client client("key", "secret", "Test Provider");
    // With no token yet, the token pairs are left out and not written as empty values.
    EXPECT_EQ(client.persistenceResponseString(), "serviceProvider=Test%20Provider");
    client.setKeysForResponseString("oauth_token=t%3D1&oauth_token_secret=s");
    EXPECT_EQ(client.persistenceResponseString(), "oauth_token=t%3D1&oauth_token_secret=s&serviceProvider=Test%20Provider");
    // Given with isVerified first, but written with email first: the order is fixed by the client
    // and not by the reply.
    client.setKeysForResponseString("isVerified=1&email=me%40example.org");
    EXPECT_EQ(client.persistenceResponseString(),
              "oauth_token=t%3D1&oauth_token_secret=s&serviceProvider=Test%20Provider&email=me%40example.org&isVerified=1");

    // The text reads back into the same token.
    oauth::Client other("key", "secret");
    // Closes the circle: t%3D1 must come back as t=1, with the equals sign part of the value and
    // not a separator.
    ASSERT_TRUE(other.setKeysForResponseString(client.persistenceResponseString()));
    EXPECT_EQ(other.token(), "t=1");
    EXPECT_EQ(other.tokenSecret(), "s");
}

}  // namespace
