/*
 * Gives the user of a sign-in screen a callback for how the sign-in ended.
 */
#pragma once

#include <memory>
#include <optional>

#include "core/Error.h"
#include "oauth/Client.h"

class ZerkOAuthViewControllerTouch;

// Hears the one result of a sign-in screen.
class ZerkOAuthViewControllerTouchDelegate {
public:
    virtual ~ZerkOAuthViewControllerTouchDelegate() = default;
    // No error means success; a cancel by the user arrives as kCancelDomain with kCancelCode.
    virtual void viewControllerFinishedWithAuthError(ZerkOAuthViewControllerTouch& viewController,
                                                     const std::shared_ptr<oauth::Client>& auth,
                                                     const std::optional<core::Error>& error) = 0;
};
