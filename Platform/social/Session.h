#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Date.h"
#include "core/URL.h"
#include "core/Value.h"
#include "security/Keychain.h"
#include "social/Request.h"
#include "social/SessionDelegate.h"
#include "social/SessionSettings.h"

namespace social {

// A social-network session: sign-in through the desktop browser, the access token
// and its expiry (kept in a keychain item), and signed queries. Main thread only.
//
// A sign-in return is accepted only while a sign-in is pending, only at the return
// address of the settings and only with the state value that sign-in sent; anything
// else is refused and changes nothing.
class Session {
public:
    // Opens an address in the desktop browser; answers whether it could.
    using BrowserOpener = std::function<bool(const core::URL&)>;

    // Loads a kept token from the keychain item named in the settings.
    Session(SessionSettings settings, std::shared_ptr<security::Keychain> keychain,
            BrowserOpener opener = openInDesktopBrowser);

    const SessionSettings& settings() const { return settings_; }
    void setDelegate(std::weak_ptr<SessionDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::string& accessToken() const { return accessToken_; }
    // None for a token that does not expire.
    const std::optional<core::Date>& expirationDate() const { return expirationDate_; }
    void setAccessToken(std::string token, std::optional<core::Date> expirationDate);
    // A token is held and has not expired by core::Clock's now.
    bool isSessionValid() const;

    // Opens the sign-in dialog with a fresh state value; false (and nothing pending)
    // when the dialog address is bad or the browser did not open.
    bool authorize(const std::vector<std::string>& permissions = {});
    bool isSignInPending() const { return pendingState_.has_value(); }
    // Answers whether the address was this session's sign-in return and was taken.
    bool handleOpenURL(const core::URL& url);

    // Forgets the token here and in the keychain, then tells the delegate.
    void logout();

    // A call of the service's method API: POST <api>/method/<method> with the other
    // parameters as a form and "format=json".
    std::shared_ptr<Request> requestWithParameters(const core::Value::Dictionary& parameters,
                                                   std::weak_ptr<RequestDelegate> delegate) const;
    // GET <api>/<path> with the parameters as the query ("me", "me/friends").
    std::shared_ptr<Request> requestWithGraphPath(const std::string& path, const core::Value::Dictionary& parameters,
                                                  std::weak_ptr<RequestDelegate> delegate) const;

    static bool openInDesktopBrowser(const core::URL& url);

private:
    bool isReturnAddress(const core::URL& url) const;
    void acceptToken(const std::string& token, const std::string& expiresIn);
    std::shared_ptr<Request> send(net::URLRequest request, std::weak_ptr<RequestDelegate> delegate) const;
    void loadFromKeychain();
    void saveToKeychain();
    void clearKeychain();

    SessionSettings settings_;
    std::shared_ptr<security::Keychain> keychain_;
    BrowserOpener opener_;
    std::weak_ptr<SessionDelegate> delegate_;
    std::string accessToken_;
    std::optional<core::Date> expirationDate_;
    std::optional<std::string> pendingState_;
};

}  // namespace social
