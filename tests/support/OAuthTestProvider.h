#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {
class LoopbackServer;
}  // namespace loopback

namespace testsupport {

// An OAuth 1.0a provider on 127.0.0.1 (plain HTTP, ephemeral port) that checks the
// HMAC-SHA1 signature of every request it receives, computing the base string on
// its own from what arrived: query, form body and Authorization header. A request
// that fails any check gets 401 and is counted as rejected.
//   /oauth/request_token  leg 1: needs oauth_callback; issues a request token
//   /oauth/access_token   leg 3: needs the approved request token and its verifier
//   /api/resource         signed with the access token; answers "resource for <token>"
// Leg 2 (the user's approval in a browser) is approve().
class OAuthTestProvider {
public:
    static constexpr const char* kRequestTokenPath = "/oauth/request_token";
    static constexpr const char* kAuthorizePath = "/oauth/authorize";
    static constexpr const char* kAccessTokenPath = "/oauth/access_token";
    static constexpr const char* kResourcePath = "/api/resource";

    OAuthTestProvider(std::string consumerKey, std::string consumerSecret);
    ~OAuthTestProvider();
    OAuthTestProvider(const OAuthTestProvider&) = delete;
    OAuthTestProvider& operator=(const OAuthTestProvider&) = delete;

    std::string url(const std::string& path) const;

    // The user approves the request token named in the authorize address: answers
    // the callback address with "oauth_token" and "oauth_verifier", or empty when the
    // address names no issued request token.
    std::string approve(const std::string& authorizeURL);

    int acceptedRequests() const;
    // Why each rejected request was refused.
    std::vector<std::string> rejections() const;
    // The decoded query parameters of the last leg-1 request.
    std::map<std::string, std::string> lastRequestTokenQuery() const;
    std::string lastAuthorizationHeader() const;

private:
    struct RequestToken {
        std::string secret;
        std::string callback;
        std::string verifier;
        bool approved = false;
    };

    void handle(const httplib::Request& request, httplib::Response& response);
    // The token's secret when the signature holds; records a rejection otherwise.
    bool verify(const httplib::Request& request, std::map<std::string, std::string>& protocol,
                std::string& reason);
    void reject(httplib::Response& response, const std::string& reason);

    std::string consumerKey_;
    std::string consumerSecret_;
    std::unique_ptr<loopback::LoopbackServer> server_;

    mutable std::mutex mutex_;
    int counter_ = 0;
    int accepted_ = 0;
    std::vector<std::string> rejections_;
    std::set<std::string> seenNonces_;
    std::map<std::string, RequestToken> requestTokens_;
    std::map<std::string, std::string> accessTokens_;
    std::map<std::string, std::string> lastRequestTokenQuery_;
    std::string lastAuthorizationHeader_;
};

}  // namespace testsupport
