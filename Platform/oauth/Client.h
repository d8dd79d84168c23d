#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/URL.h"
#include "net/URLRequest.h"
#include "oauth/Parameter.h"

namespace oauth {

// An OAuth 1.0a client (HMAC-SHA1): the consumer's credentials, the current token
// and its secret, and the three legs of a sign-in. The consumer key and secret, the
// scope and the callback are the caller's settings.
class Client {
public:
    using TextSource = std::function<std::string()>;

    static constexpr const char* kSignatureMethod = "HMAC-SHA1";
    static constexpr const char* kVersion = "1.0";

    Client(std::string consumerKey, std::string consumerSecret, std::string serviceProvider = {});

    const std::string& consumerKey() const { return consumerKey_; }
    const std::string& serviceProvider() const { return serviceProvider_; }

    const std::string& scope() const { return scope_; }
    void setScope(std::string scope) { scope_ = std::move(scope); }
    const std::string& displayName() const { return displayName_; }
    void setDisplayName(std::string name) { displayName_ = std::move(name); }
    const std::string& callback() const { return callback_; }
    void setCallback(std::string callback) { callback_ = std::move(callback); }

    // Fresh values per signed request; by default 16 random bytes in hexadecimal and
    // the whole seconds of core::Clock::shared().
    void setNonceSource(TextSource source) { nonceSource_ = std::move(source); }
    void setTimestampSource(TextSource source) { timestampSource_ = std::move(source); }

    const std::string& token() const { return token_; }
    const std::string& tokenSecret() const { return tokenSecret_; }
    const std::string& verifier() const { return verifier_; }
    const std::string& email() const { return email_; }
    bool isVerified() const { return isVerified_; }
    bool hasAccessToken() const { return hasAccessToken_; }
    void setHasAccessToken(bool on) { hasAccessToken_ = on; }
    // An access token is held, so resource requests can be signed.
    bool canSign() const { return hasAccessToken_ && !token_.empty() && !tokenSecret_.empty(); }

    // Forgets the token, its secret, the verifier and the access-token mark.
    void clearToken();

    // Reads the token fields of a form-encoded reply or a callback URL's query:
    // "oauth_token", "oauth_token_secret", "oauth_verifier", "email", "isVerified".
    // Fields that are absent keep their value. Answers false (nothing changed) when
    // the text does not decode.
    bool setKeysForResponseString(std::string_view text);

    // "oauth_token=..&oauth_token_secret=..&serviceProvider=..&email=..&isVerified=..",
    // pairs without a value left out: the text a keychain item keeps.
    std::string persistenceResponseString() const;

    // Leg 1: adds "scope" and "xoauth_displayname" (when set) to the URL's query and
    // signs the request with "oauth_callback".
    bool addRequestTokenHeaderToRequest(net::URLRequest& request) const;
    // Leg 2: the authorize page's address with "oauth_token" and "scope" appended.
    std::optional<core::URL> authorizeURL(const core::URL& base) const;
    // Leg 3: signs with the request token, its secret and "oauth_verifier".
    bool addAccessTokenHeaderToRequest(net::URLRequest& request) const;
    // Signs a resource request with the access token. Re-signing the same request
    // replaces its Authorization header with a fresh nonce and time stamp. Answers
    // false when there is no access token or the request cannot be signed.
    bool authorizeRequest(net::URLRequest& request) const;

private:
    Parameters protocolParameters(bool withToken, bool withCallback, bool withVerifier) const;
    bool sign(net::URLRequest& request, const Parameters& protocol) const;

    std::string consumerKey_;
    std::string consumerSecret_;
    std::string serviceProvider_;
    std::string scope_;
    std::string displayName_;
    std::string callback_;
    std::string token_;
    std::string tokenSecret_;
    std::string verifier_;
    std::string email_;
    bool isVerified_ = false;
    bool hasAccessToken_ = false;
    TextSource nonceSource_;
    TextSource timestampSource_;
};

}  // namespace oauth
