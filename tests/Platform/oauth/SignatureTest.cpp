/*
 * Checks OAuth 1.0 request signing at each of its layers: form decoding, percent encoding, the
 * base string URI, the signature base string and the Authorization header that sign() writes.
 * Requests are built in memory and not sent, and the results are compared with literal strings.
 * The RFC 5849 examples fix the whole path, while the smaller tables pin single rules, so a
 * failure in a table usually shows which layer broke a worked example. Timestamps and nonces are
 * passed in by the tests, which is what makes the signatures repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/URL.h"
#include "net/URLRequest.h"
#include "oauth/FormEncoding.h"
#include "oauth/RequestSigner.h"

namespace {

using oauth::Parameters;
using oauth::RequestSigner;

// An empty form body leaves both the Content-Type and the body unset, so the GET requests and the
// worked example are signed from URL and protocol parameters alone. The form type has to go with
// the body, because a body of another type does not enter the base string.
net::URLRequest requestFor(net::HTTPMethod method, const std::string& url, const std::string& formBody = {}) {
    auto request = net::URLRequest::withURLString(url);
    request.setMethod(method);
    if (!formBody.empty()) {
        request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        request.setBody(core::Data(formBody.begin(), formBody.end()));
    }
    return request;
}

// RFC 5849, section 3.4.1.1: query, form body and header parameters, with repeated
// names, an empty value, a name without "=", "+" as a blank and double-encoded text.
TEST(SignatureBaseString, MatchesTheProtocolExample) {
    auto request = requestFor(net::HTTPMethod::Post, "http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b",
                              "c2&a3=2+q");
    // The realm and oauth_signature entries are here to be dropped: neither appears in the
    // expected string below. The other five oauth_ entries do.
    Parameters protocol = {{"realm", "Example"},
                           {"oauth_consumer_key", "9djdj82h48djs9d2"},
                           {"oauth_token", "kkg2d1bg8f75shh5"},
                           {"oauth_signature_method", "HMAC-SHA1"},
                           {"oauth_timestamp", "137131201"},
                           {"oauth_nonce", "7d8f3e4a"},
                           {"oauth_signature", "bYT5CMsGcbgUdFHObYMEfcx6bsw="}};
    auto base = RequestSigner::signatureBaseString(request, protocol);
    ASSERT_TRUE(base);
    // Parameters are encoded, sorted by name and then by value, joined, and the joined text is
    // encoded again. So "r b" becomes r%20b and then r%2520b, and b5, which decodes to "=%3D",
    // goes through %3D%253D to %253D%25253D. The two a3 entries both stay, with "2 q" from the
    // body ahead of "a" from the query because of the value order.
    EXPECT_EQ(*base,
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26c%2540%"
              "3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-"
              "SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

// RFC 5849, section 1.2: the three signed requests of the worked example.
TEST(RequestSigning, MatchesTheWorkedExample) {
    // The signature is written as it stands in the header, percent-encoded: its Base64 "/" and "="
    // show as %2F and %3D. The first leg has an empty token secret, since no token has been issued
    // at that point.
    struct Case {
        const char* leg;
        net::HTTPMethod method;
        const char* url;
        Parameters protocol;
        const char* tokenSecret;
        const char* signature;
    };
    const std::vector<Case> cases = {
        {"temporary credentials", net::HTTPMethod::Post, "https://photos.example.net/initiate",
         {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
          {"oauth_signature_method", "HMAC-SHA1"},
          {"oauth_timestamp", "137131200"},
          {"oauth_nonce", "wIjqoS"},
          {"oauth_callback", "http://printer.example.com/ready"}},
         "", "74KNZJeDHnMBp0EMJ9ZHt%2FXKycU%3D"},
        {"token credentials", net::HTTPMethod::Post, "https://photos.example.net/token",
         {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
          {"oauth_token", "hh8y41x9cueuliin"},
          {"oauth_signature_method", "HMAC-SHA1"},
          {"oauth_timestamp", "137131201"},
          {"oauth_nonce", "walatlh"},
          {"oauth_verifier", "hfdp7dh39dks9884"}},
         "hdhd0244k9j7ao03", "gKgrFCywp7rO0OXSjdot%2FIHF7IU%3D"},
        {"protected resource", net::HTTPMethod::Get, "http://photos.example.net/photos?file=vacation.jpg&size=original",
         {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
          {"oauth_token", "nnpp935s01sl7vtp"},
          {"oauth_signature_method", "HMAC-SHA1"},
          {"oauth_timestamp", "137131202"},
          {"oauth_nonce", "chapoH"}},
         "pfkkdhi9sl3r4s00", "MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leg);
        // No form body is passed, so the only request parameters signed are the file and size pair
        // in the last URL.
        auto request = requestFor(c.method, c.url);
        ASSERT_TRUE(RequestSigner::sign(request, c.protocol, "kd24iq12o263ja94", c.tokenSecret));
        // The fallback to an empty string lets a missing header fail the expectations below
        // instead of reading an empty optional.
        std::string header = request.valueForHTTPHeaderField("Authorization").value_or("");
        // The closing quote is part of the search, so a longer value that merely begins with the
        // right signature does not match.
        EXPECT_NE(header.find(std::string("oauth_signature=\"") + c.signature + "\""), std::string::npos) << header;
        // With a start position of 0, rfind can match only at the beginning, which makes it a
        // prefix test.
        EXPECT_EQ(header.rfind("OAuth ", 0), 0u);
    }
}

// Signing the same request again must not pile up headers or keep parts of the old one, so the
// stale value has to be gone altogether.
TEST(RequestSigning, ReplacesAnEarlierAuthorizationHeader) {
    auto request = requestFor(net::HTTPMethod::Get, "http://example.com/r");
    request.setValueForHTTPHeaderField("OAuth stale=\"1\"", "Authorization");
    ASSERT_TRUE(RequestSigner::sign(request, {{"oauth_consumer_key", "k"}, {"oauth_nonce", "n"}}, "s", ""));
    std::string header = *request.valueForHTTPHeaderField("Authorization");
    EXPECT_EQ(header.find("stale"), std::string::npos);
    // The protocol parameters keep the order they were given in, and the signature comes last. The
    // expected prefix stops at its opening quote because the value is not the point here.
    EXPECT_EQ(header.rfind("OAuth oauth_consumer_key=\"k\", oauth_nonce=\"n\", oauth_signature=\"", 0), 0u) << header;
}

// RFC 5849, section 3.4.1.3.1: what the query and the body add to the base string.
TEST(SignatureBaseString, SignsTheRequestParametersAsTheProtocolSays) {
    // A null contentType means that no Content-Type header is set at all, which differs from
    // sending another type.
    struct Case {
        const char* what;
        net::HTTPMethod method;
        const char* url;
        const char* contentType;
        std::string body;
        const char* parameters;  // normalized, before the base string encodes them once more
    };
    const char* form = "application/x-www-form-urlencoded";
    // A body that is not proper form text is left out as a whole, yet signing goes on: with
    // "b=%G0" the a=1 of the query is still signed. Octets that are not UTF-8 are no reason to
    // leave it out, and their escapes are rewritten in upper case, so %e6 is signed as %E6.
    const std::vector<Case> cases = {
        {"oauth_signature in the query is left out", net::HTTPMethod::Get,
         "http://example.com/r?oauth_signature=forged&a=1", nullptr, "", "a=1&oauth_consumer_key=k&oauth_nonce=n"},
        {"oauth_signature in the body is left out", net::HTTPMethod::Post, "http://example.com/r", form,
         "oauth_signature=forged&b=2", "b=2&oauth_consumer_key=k&oauth_nonce=n"},
        {"a realm in the query is an ordinary parameter", net::HTTPMethod::Get, "http://example.com/r?realm=x",
         nullptr, "", "oauth_consumer_key=k&oauth_nonce=n&realm=x"},
        {"escapes that are not UTF-8 sign as their octets", net::HTTPMethod::Post, "http://example.com/r?a=%FF%e6",
         form, "b=%C3", "a=%FF%E6&b=%C3&oauth_consumer_key=k&oauth_nonce=n"},
        {"a body with a malformed escape is not signed", net::HTTPMethod::Post, "http://example.com/r?a=1", form,
         "b=%G0", "a=1&oauth_consumer_key=k&oauth_nonce=n"},
        {"a body with a raw blank is not signed", net::HTTPMethod::Post, "http://example.com/r", form, "b=x y",
         "oauth_consumer_key=k&oauth_nonce=n"},
        {"a body with raw UTF-8 is not signed", net::HTTPMethod::Post, "http://example.com/r", form,
         "b=\xC3\xA6", "oauth_consumer_key=k&oauth_nonce=n"},
        {"a body of another type is not signed", net::HTTPMethod::Post, "http://example.com/r", "text/plain",
         "b=2", "oauth_consumer_key=k&oauth_nonce=n"},
    };
    for (const auto& c : cases) {
        auto request = net::URLRequest::withURLString(c.url);
        request.setMethod(c.method);
        // The header is set by hand rather than through requestFor, because the cases need a wrong
        // type or none.
        if (c.contentType) request.setValueForHTTPHeaderField(c.contentType, "Content-Type");
        request.setBody(core::Data(c.body.begin(), c.body.end()));
        auto base = RequestSigner::signatureBaseString(request, {{"oauth_consumer_key", "k"}, {"oauth_nonce", "n"}});
        ASSERT_TRUE(base) << c.what;
        EXPECT_EQ(*base, request.methodName() + "&http%3A%2F%2Fexample.com%2Fr&" + oauth::percentEncode(c.parameters))
            << c.what;
    }
}

// A default-made request has no URL, so there is no base string to sign. sign() must then return
// false and leave the request without an Authorization header, so a caller cannot send one that is
// half signed.
TEST(RequestSigning, RefusesARequestItCannotRead) {
    net::URLRequest noURL;
    EXPECT_FALSE(RequestSigner::sign(noURL, {{"oauth_consumer_key", "k"}}, "s", ""));
    EXPECT_FALSE(noURL.valueForHTTPHeaderField("Authorization"));
}

// The encoding works byte by byte with upper-case hex: the two UTF-8 bytes of one letter give
// %C3%A6. A blank becomes %20 and not the "+" of form encoding, and characters such as "!" and "*"
// that other encoders often leave alone are escaped too.
TEST(PercentEncoding, KeepsOnlyTheUnreservedCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"+*!'()", "%2B%2A%21%27%28%29"},
        {"=&/?#%", "%3D%26%2F%3F%23%25"},
        {"\xc3\xa6", "%C3%A6"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(oauth::percentEncode(text), encoded) << text;
}

// Scheme and host are lower-cased, while the path keeps its case and its escapes. A port is
// dropped only when it is the default of its own scheme: 443 goes from https but stays on http.
// Query and fragment are cut, and an empty path becomes "/".
TEST(BaseStringURI, NormalisesSchemeHostPortAndPath) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"HTTP://EXAMPLE.com:80/r%20v/X?id=123", "http://example.com/r%20v/X"},
        {"https://www.example.net:8080/?q=1", "https://www.example.net:8080/"},
        {"https://example.net:443/a#frag", "https://example.net/a"},
        {"http://example.net:443/a", "http://example.net:443/a"},
        {"http://example.net", "http://example.net/"},
    };
    for (const auto& [url, uri] : cases) {
        auto parsed = core::URL::parse(url);
        ASSERT_TRUE(parsed) << url;
        EXPECT_EQ(RequestSigner::baseStringURI(*parsed), uri) << url;
    }
}

TEST(FormDecoding, ReadsPairsAndRefusesBrokenEscapes) {
    // The empty piece between the two "&" gives no pair, while "b" gives one with an empty value
    // and "=v" one with an empty name. Only the first "=" splits, so "d==" reads as d with the
    // value "=". A "+" decodes to a blank and %2B to a plus.
    auto pairs = oauth::decodeForm("a=1&&b&c=x+y%2Bz&=v&d==");
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs, (Parameters{{"a", "1"}, {"b", ""}, {"c", "x y+z"}, {"", "v"}, {"d", "="}}));
    EXPECT_FALSE(oauth::decodeForm("a=%4"));
    EXPECT_FALSE(oauth::decodeForm("a=%ff"));  // not UTF-8
    // The octet variant accepts bytes that are not UTF-8, which decodeForm refuses, but an escape
    // cut short fails in both.
    EXPECT_EQ(oauth::decodeFormOctets("a%ff=%ff"), (Parameters{{"a\xff", "\xff"}}));
    EXPECT_FALSE(oauth::decodeFormOctets("a=%4"));
}

}  // namespace
