#include "support/OAuthTestProvider.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "core/Base64.h"
#include "core/Digest.h"
#include "loopback-server/LoopbackServer.h"

namespace testsupport {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding of everything but the unreserved characters, written
// here on its own so that the provider does not share the client's code.
std::string encode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> decode(const std::string& text, bool plusIsSpace) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return std::nullopt;
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Pairs> decodeForm(const std::string& text) {
    Pairs pairs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        size_t equals = pair.find('=');
        auto name = decode(pair.substr(0, equals), true);
        auto value = decode(equals == std::string::npos ? "" : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(*name, *value);
    }
    return pairs;
}

// `OAuth a="1", b="2"`: the parameters, values decoded; nullopt for any other form.
std::optional<Pairs> parseAuthorization(const std::string& header) {
    if (header.rfind("OAuth ", 0) != 0) return std::nullopt;
    Pairs pairs;
    std::string rest = header.substr(6);
    size_t position = 0;
    while (position < rest.size()) {
        while (position < rest.size() && (rest[position] == ' ' || rest[position] == ',')) ++position;
        if (position >= rest.size()) break;
        size_t equals = rest.find("=\"", position);
        if (equals == std::string::npos) return std::nullopt;
        size_t close = rest.find('"', equals + 2);
        if (close == std::string::npos) return std::nullopt;
        auto value = decode(rest.substr(equals + 2, close - equals - 2), false);
        if (!value) return std::nullopt;
        pairs.emplace_back(rest.substr(position, equals - position), *value);
        position = close + 1;
    }
    return pairs;
}

std::string baseString(const std::string& method, const std::string& uri, Pairs parameters) {
    for (auto& [name, value] : parameters) {
        name = encode(name);
        value = encode(value);
    }
    std::sort(parameters.begin(), parameters.end());
    std::string normalized;
    for (const auto& [name, value] : parameters) {
        if (!normalized.empty()) normalized += '&';
        normalized += name + '=' + value;
    }
    return method + '&' + encode(uri) + '&' + encode(normalized);
}

std::string replyForm(const Pairs& pairs) {
    std::string text;
    for (const auto& [name, value] : pairs) {
        if (!text.empty()) text += '&';
        text += encode(name) + '=' + encode(value);
    }
    return text;
}

}  // namespace

OAuthTestProvider::OAuthTestProvider(std::string consumerKey, std::string consumerSecret)
    : consumerKey_(std::move(consumerKey)), consumerSecret_(std::move(consumerSecret)) {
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
        it->second.verifier = "verifier " + std::to_string(++counter_);
        const std::string& callback = it->second.callback;
        char separator = callback.find('?') == std::string::npos ? '?' : '&';
        return callback + separator + replyForm({{"oauth_token", value}, {"oauth_verifier", it->second.verifier}});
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
    if (nonce.empty() || !seenNonces_.insert(timestamp + ":" + nonce).second) return reason = "nonce_used", false;

    std::string tokenSecret;
    if (protocol.count("oauth_token")) {
        const std::string& token = protocol["oauth_token"];
        if (auto it = requestTokens_.find(token); it != requestTokens_.end()) tokenSecret = it->second.secret;
        else if (auto access = accessTokens_.find(token); access != accessTokens_.end()) tokenSecret = access->second;
        else return reason = "token_rejected", false;
    }
    std::string uri = "http://" + request.get_header_value("Host") + request.target.substr(0, request.target.find('?'));
    std::string expected = core::base64Encode(
        core::hmacSHA1(encode(consumerSecret_) + '&' + encode(tokenSecret), baseString(request.method, uri, parameters)));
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
            replyForm({{"oauth_token", token}, {"oauth_token_secret", secret}, {"oauth_callback_confirmed", "true"}}),
            "application/x-www-form-urlencoded");
        return;
    }
    if (request.path == kAccessTokenPath) {
        auto it = requestTokens_.find(protocol["oauth_token"]);
        if (it == requestTokens_.end()) return reject(response, "token_rejected");
        if (!it->second.approved) return reject(response, "permission_unknown");
        if (protocol["oauth_verifier"] != it->second.verifier) return reject(response, "verifier_invalid");
        requestTokens_.erase(it);
        int n = ++counter_;
        std::string token = "access=" + std::to_string(n);
        std::string secret = "access secret/" + std::to_string(n) + "~&";
        accessTokens_[token] = secret;
        ++accepted_;
        response.set_content(replyForm({{"oauth_token", token}, {"oauth_token_secret", secret}}),
                             "application/x-www-form-urlencoded");
        return;
    }
    if (request.path == kResourcePath) {
        if (!accessTokens_.count(protocol["oauth_token"])) return reject(response, "token_rejected");
        ++accepted_;
        response.set_content("resource for " + protocol["oauth_token"], "text/plain");
        return;
    }
    response.status = 404;
}

}  // namespace testsupport
