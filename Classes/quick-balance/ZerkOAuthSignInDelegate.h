#pragma once

#include <memory>
#include <optional>

#include "core/Error.h"
#include "net/URLRequest.h"
#include "oauth/Client.h"

class ZerkOAuthSignIn;

// The screen of a sign-in: shows the authorize page and hears the one result.
class ZerkOAuthSignInDelegate {
public:
    virtual ~ZerkOAuthSignInDelegate() = default;
    // A page to show, or none: the window is to close.
    virtual void signInDisplayRequest(ZerkOAuthSignIn& signIn, const std::optional<net::URLRequest>& request) = 0;
    virtual void signInFinishedWithAuthError(ZerkOAuthSignIn& signIn, const std::shared_ptr<oauth::Client>& auth,
                                             const std::optional<core::Error>& error) = 0;
};
