/*
 * Carries a sign-in from the consumer's credentials to signed resource requests. Each leg picks
 * its parameters through protocolParameters() and has RequestSigner sign them. Between legs the
 * caller passes the server's replies to setKeysForResponseString(), which overwrites the token,
 * secret and verifier that the next leg reads. Reading a reply does not mark the token as an
 * access token, so authorizeRequest() refuses until setHasAccessToken(true) is called.
 */
#include "oauth/Client.h"

#include <cmath>

#include "core/Clock.h"
#include "core/Digest.h"
#include "core/Random.h"
#include "oauth/FormEncoding.h"
#include "oauth/RequestSigner.h"

namespace oauth {

namespace {

std::string randomNonce() { return core::hexString(core::randomBytes(16)); }

std::string clockTimestamp() {
    return std::to_string(static_cast<long long>(std::floor(core::Clock::shared()->now())));
}

// The URL with the parameters appended to its query.
std::optional<core::URL> appendingQuery(const core::URL& url, const Parameters& parameters) {
    if (parameters.empty()) return url;
    std::string text = url.absoluteString();
    std::string fragment;
    // The fragment comes off first, because parameters written after "#" would belong to the
    // fragment and not to the query.
    if (size_t hash = text.find('#'); hash != std::string::npos) {
        fragment = text.substr(hash);
        text.erase(hash);
    }
    // "/a" becomes "/a?x=1", "/a?b=2" becomes "/a?b=2&x=1", and "/a?" or a text ending in "&"
    // takes the parameters with no separator.
    char separator = !url.query() ? '?' : (url.query()->empty() || text.back() == '&' ? '\0' : '&');
    if (separator) text += separator;
    return core::URL::parse(text + encodeForm(parameters) + fragment);
}

}  // namespace

Client::Client(std::string consumerKey, std::string consumerSecret, std::string serviceProvider)
    : consumerKey_(std::move(consumerKey)),
      consumerSecret_(std::move(consumerSecret)),
      serviceProvider_(std::move(serviceProvider)),
      nonceSource_(randomNonce),
      timestampSource_(clockTimestamp) {}

void Client::clearToken() {
    token_.clear();
    tokenSecret_.clear();
    verifier_.clear();
    hasAccessToken_ = false;
}

bool Client::setKeysForResponseString(std::string_view text) {
    auto parameters = decodeForm(text);
    // Decoding ends before the first assignment, so a malformed reply cannot leave a half-updated
    // token.
    if (!parameters) return false;
    // When a name repeats, the last value wins. Other names, such as the "serviceProvider" that
    // persistenceResponseString() writes, are passed over.
    for (const auto& [name, value] : *parameters) {
        if (name == "oauth_token") token_ = value;
        else if (name == "oauth_token_secret") tokenSecret_ = value;
        else if (name == "oauth_verifier") verifier_ = value;
        else if (name == "email") email_ = value;
        else if (name == "isVerified") isVerified_ = value == "1" || value == "true";
    }
    return true;
}

std::string Client::persistenceResponseString() const {
    Parameters pairs;
    auto add = [&pairs](const char* name, const std::string& value) {
        if (!value.empty()) pairs.push_back({name, value});
    };
    add("oauth_token", token_);
    add("oauth_token_secret", tokenSecret_);
    add("serviceProvider", serviceProvider_);
    add("email", email_);
    // False turns into an empty value, which add() leaves out.
    add("isVerified", isVerified_ ? "1" : "");
    return encodeForm(pairs);
}

// The order here is the order of the header. A parameter with an empty value, such as an unset
// callback, may be listed because the signer drops it. The time stamp and nonce are drawn on each
// call, so the result serves one signature.
Parameters Client::protocolParameters(bool withToken, bool withCallback, bool withVerifier) const {
    Parameters parameters{{"oauth_consumer_key", consumerKey_}};
    if (withToken) parameters.push_back({"oauth_token", token_});
    if (withCallback) parameters.push_back({"oauth_callback", callback_});
    if (withVerifier) parameters.push_back({"oauth_verifier", verifier_});
    parameters.push_back({"oauth_signature_method", kSignatureMethod});
    parameters.push_back({"oauth_timestamp", timestampSource_()});
    parameters.push_back({"oauth_nonce", nonceSource_()});
    parameters.push_back({"oauth_version", kVersion});
    return parameters;
}

bool Client::sign(net::URLRequest& request, const Parameters& protocol) const {
    return RequestSigner::sign(request, protocol, consumerSecret_, tokenSecret_);
}

bool Client::addRequestTokenHeaderToRequest(net::URLRequest& request) const {
    if (!request.url()) return false;
    Parameters query;
    if (!scope_.empty()) query.push_back({"scope", scope_});
    if (!displayName_.empty()) query.push_back({"xoauth_displayname", displayName_});
    auto url = appendingQuery(*request.url(), query);
    if (!url) return false;
    // The signature covers the query, so the new URL must be in place before signing. Working on a
    // copy keeps the caller's URL unchanged if signing fails.
    net::URLRequest signedRequest = request;
    signedRequest.setURL(*url);
    // Leg 1 has no token yet, so its secret is empty.
    if (!RequestSigner::sign(signedRequest, protocolParameters(false, true, false), consumerSecret_, "")) return false;
    request = std::move(signedRequest);
    return true;
}

std::optional<core::URL> Client::authorizeURL(const core::URL& base) const {
    if (token_.empty()) return std::nullopt;
    Parameters query{{"oauth_token", token_}};
    if (!scope_.empty()) query.push_back({"scope", scope_});
    return appendingQuery(base, query);
}

bool Client::addAccessTokenHeaderToRequest(net::URLRequest& request) const {
    // Checks the token alone and not canSign(), since the token held at this point is still the
    // request token.
    if (token_.empty()) return false;
    return sign(request, protocolParameters(true, false, true));
}

bool Client::authorizeRequest(net::URLRequest& request) const {
    if (!canSign()) return false;
    return sign(request, protocolParameters(true, false, false));
}

}  // namespace oauth
