#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "loopback-server/Reply.h"

namespace httplib {
struct Request;
}  // namespace httplib

namespace demo {

// The bank's quick-balance side as the demo plays it: an OAuth 1.0a provider that checks the
// HMAC-SHA1 signature of every request (request token, an authorize page with a login form
// that returns to the app's callback, access token) and the account, balance, transaction
// and e-invoice services of a demo customer with four accounts.
class DemoQuickBalance {
public:
    static constexpr const char* kConsumerKeySetting = "QuickBalanceConsumerKey";
    static constexpr const char* kConsumerSecretSetting = "QuickBalanceConsumerSecret";
    static constexpr const char* kOAuthPrefix = "/appo/logon/oauth/";
    static constexpr const char* kServicePrefix = "/api/nbp/public/";
    static constexpr const char* kDemoUser = "demo";

    DemoQuickBalance(std::string consumerKey, std::string consumerSecret);

    static bool handles(const std::string& path);
    // The reply to a request on the bank's mobile host; `now` in seconds since 1970.
    loopback::Reply answer(const httplib::Request& request, const std::string& host, long long now);

    // Why each refused request was refused, oldest first.
    std::vector<std::string> rejections() const;

private:
    struct RequestToken {
        std::string secret;
        std::string callback;
        std::string verifier;
    };

    // The token secret the request was signed with; false (and the reason) when it fails.
    bool verify(const httplib::Request& request, const std::string& host, std::map<std::string, std::string>& protocol,
                std::string& tokenSecret, std::string& reason);
    loopback::Reply refuse(int status, const std::string& body, const std::string& reason);
    loopback::Reply requestToken(const std::map<std::string, std::string>& protocol);
    loopback::Reply authorizePage(const httplib::Request& request);
    loopback::Reply logIn(const httplib::Request& request);
    loopback::Reply accessToken(const std::map<std::string, std::string>& protocol);
    loopback::Reply service(const std::string& path, long long now) const;

    std::string consumerKey_;
    std::string consumerSecret_;
    mutable std::mutex mutex_;
    std::set<std::string> seenNonces_;
    std::map<std::string, RequestToken> requestTokens_;
    std::map<std::string, std::string> accessTokens_;
    std::vector<std::string> rejections_;
};

}  // namespace demo
