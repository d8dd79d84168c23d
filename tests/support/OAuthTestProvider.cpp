/*
 * Plays the provider's side of the OAuth 1.0a token exchange, so that a client is tested against
 * recomputed signatures. handle() takes the lock, has verify() check the request, and then issues
 * a request token, trades an approved one for an access token, or answers the resource. approve()
 * belongs between the first two steps and is a direct call, not a request. Both routes change the
 * same token tables and counter, so one mutex guards them; verify() and reject() rely on handle()
 * holding it.
 */
#include "support/OAuthTestProvider.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "demo-server/OAuthProviderText.h"
#include "loopback-server/LoopbackServer.h"

namespace testsupport {

using namespace demo::oauthtext;

OAuthTestProvider::OAuthTestProvider(std::string consumerKey, std::string consumerSecret)
    : consumerKey_(std::move(consumerKey)), consumerSecret_(std::move(consumerSecret)) {
    // Made in the body, not in the initializer list: server_ is declared before the mutex and the
    // tables, which are all constructed by now if a request arrives at once.
    server_ = std::make_unique<loopback::LoopbackServer>(
        [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
}

// The server goes first: no request is handled while the state below is taken down.
OAuthTestProvider::~OAuthTestProvider() { server_.reset(); }

std::string OAuthTestProvider::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + path;
}

int OAuthTestProvider::acceptedRequests() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

std::vector<std::string> OAuthTestProvider::rejections() const {
    std::lock_guard lock(mutex_);
    return rejections_;
}

std::map<std::string, std::string> OAuthTestProvider::lastRequestTokenQuery() const {
    std::lock_guard lock(mutex_);
    return lastRequestTokenQuery_;
}

std::string OAuthTestProvider::lastAuthorizationHeader() const {
    std::lock_guard lock(mutex_);
    return lastAuthorizationHeader_;
}

std::string OAuthTestProvider::approve(const std::string& authorizeURL) {
    size_t question = authorizeURL.find('?');
    if (question == std::string::npos) return {};
    auto query = decodeForm(authorizeURL.substr(question + 1));
    if (!query) return {};
    std::lock_guard lock(mutex_);
    for (const auto& [name, value] : *query) {
        if (name != "oauth_token") continue;
        auto it = requestTokens_.find(value);
        if (it == requestTokens_.end()) return {};
        it->second.approved = true;
        // The counter also numbers the tokens: in a fresh provider one exchange gives request/1+t,
        // then verifier 2, then access=3. Approving again replaces the verifier, and the earlier
        // one no longer matches.
        it->second.verifier = "verifier " + std::to_string(++counter_);
        const std::string& callback = it->second.callback;
        char separator = callback.find('?') == std::string::npos ? '?' : '&';
        return callback + separator + encodeForm({{"oauth_token", value}, {"oauth_verifier", it->second.verifier}});
    }
    return {};
}

void OAuthTestProvider::reject(httplib::Response& response, const std::string& reason) {
    rejections_.push_back(reason);
    response.status = 401;
    response.set_content("oauth_problem=" + reason, "text/plain");
}

bool OAuthTestProvider::verify(const httplib::Request& request, std::map<std::string, std::string>& protocol,
                               std::string& reason) {
    std::string header = request.get_header_value("Authorization");
    // Kept before any check, so the header of a refused request can be looked at too.
    lastAuthorizationHeader_ = header;
    auto headerPairs = parseAuthorization(header);
    if (!headerPairs) return reason = "missing_or_malformed_header", false;

    Pairs parameters;
    size_t question = request.target.find('?');
    if (question != std::string::npos) {
        auto query = decodeForm(request.target.substr(question + 1));
        if (!query) return reason = "malformed_query", false;
        parameters = *query;
    }
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        auto body = decodeForm(request.body);
        if (!body) return reason = "malformed_body", false;
        parameters.insert(parameters.end(), body->begin(), body->end());
    }
    std::string signature;
    for (const auto& [name, value] : *headerPairs) {
        if (protocol.count(name)) return reason = "repeated_parameter_" + name, false;
        protocol[name] = value;
        // The signature cannot cover itself, and OAuth leaves realm out of the base string; every
        // other header pair is signed.
        if (name == "oauth_signature") signature = value;
        else if (name != "realm") parameters.emplace_back(name, value);
    }
    if (protocol["oauth_consumer_key"] != consumerKey_) return reason = "consumer_key_unknown", false;
    if (protocol["oauth_signature_method"] != "HMAC-SHA1") return reason = "signature_method_rejected", false;
    if (protocol.count("oauth_version") && protocol["oauth_version"] != "1.0") return reason = "version_rejected", false;
    const std::string& timestamp = protocol["oauth_timestamp"];
    if (timestamp.empty() || !std::all_of(timestamp.begin(), timestamp.end(), ::isdigit))
        return reason = "timestamp_refused", false;
    const std::string& nonce = protocol["oauth_nonce"];
    // A nonce counts per timestamp: 100:a and 101:a are both new, a second 100:a is refused. The
    // pair is recorded before the signature is compared, so a request that fails below has used it
    // up.
    if (nonce.empty() || !seenNonces_.insert(timestamp + ":" + nonce).second) return reason = "nonce_used", false;

    std::string tokenSecret;
    // Asked with count(), since operator[] would insert an empty oauth_token, which handle() would
    // take for a token sent in leg 1. Without a token the secret stays empty. Both tables are
    // searched here; whether the kind of token fits the path is left to handle().
    if (protocol.count("oauth_token")) {
        const std::string& token = protocol["oauth_token"];
        if (auto it = requestTokens_.find(token); it != requestTokens_.end()) tokenSecret = it->second.secret;
        else if (auto access = accessTokens_.find(token); access != accessTokens_.end()) tokenSecret = access->second;
        else return reason = "token_rejected", false;
    }
    // The Host header brings the port along, and the query is cut off because its pairs are
    // already in parameters. Without a ?, find() gives npos and substr() keeps the whole target.
    std::string uri = "http://" + request.get_header_value("Host") + request.target.substr(0, request.target.find('?'));
    std::string expected = demo::oauthtext::signature(baseString(request.method, uri, parameters), consumerSecret_, tokenSecret);
    if (signature != expected) return reason = "signature_invalid", false;
    return true;
}

void OAuthTestProvider::handle(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> protocol;
    std::string reason;
    if (!verify(request, protocol, reason)) return reject(response, reason);

    if (request.path == kRequestTokenPath) {
        if (protocol.count("oauth_token")) return reject(response, "token_not_expected");
        if (protocol["oauth_callback"].empty()) return reject(response, "parameter_absent_oauth_callback");
        lastRequestTokenQuery_.clear();
        if (size_t question = request.target.find('?'); question != std::string::npos) {
            auto query = decodeForm(request.target.substr(question + 1));
            // verify() has already refused a query that does not decode. A repeated name keeps its
            // last value here.
            for (const auto& [name, value] : query.value_or(Pairs{})) lastRequestTokenQuery_[name] = value;
        }
        int n = ++counter_;
        // Token and secret hold characters that need encoding, to catch a client
        // that signs with raw values.
        std::string token = "request/" + std::to_string(n) + "+t";
        std::string secret = "request secret&" + std::to_string(n);
        requestTokens_[token] = RequestToken{secret, protocol["oauth_callback"], "", false};
        ++accepted_;
        response.set_content(
            encodeForm({{"oauth_token", token}, {"oauth_token_secret", secret}, {"oauth_callback_confirmed", "true"}}),
            "application/x-www-form-urlencoded");
        return;
    }
    if (request.path == kAccessTokenPath) {
        auto it = requestTokens_.find(protocol["oauth_token"]);
        if (it == requestTokens_.end()) return reject(response, "token_rejected");
        if (!it->second.approved) return reject(response, "permission_unknown");
        if (protocol["oauth_verifier"] != it->second.verifier) return reject(response, "verifier_invalid");
        // A request token buys one access token; a later request that names it finds no secret in
        // verify().
        requestTokens_.erase(it);
        int n = ++counter_;
        std::string token = "access=" + std::to_string(n);
        std::string secret = "access secret/" + std::to_string(n) + "~&";
        accessTokens_[token] = secret;
        ++accepted_;
        response.set_content(encodeForm({{"oauth_token", token}, {"oauth_token_secret", secret}}),
                             "application/x-www-form-urlencoded");
        return;
    }
    if (request.path == kResourcePath) {
        // verify() also accepts a request token, so that kind is turned away here.
        if (!accessTokens_.count(protocol["oauth_token"])) return reject(response, "token_rejected");
        ++accepted_;
        response.set_content("resource for " + protocol["oauth_token"], "text/plain");
        return;
    }
    // Reached only after verify() has passed, and counted neither as accepted nor as rejected. The
    // authorize path ends here too.
    response.status = 404;
}

}  // namespace testsupport
