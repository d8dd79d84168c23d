#pragma once

// The owner of the quick-balance activation offer: starts the sign-in, and hears when the
// offer was skipped or closed and when it has left the screen.
class AIActivateBalanceInAppDelegate {
public:
    virtual ~AIActivateBalanceInAppDelegate() = default;
    virtual void shouldActivateBalanceInApp() = 0;
    virtual void didFinishBalanceInAppActivation() {}
    virtual void activateBalanceInAppViewClosed() {}
};
