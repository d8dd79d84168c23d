#pragma once

namespace social {

// Hears about sign-in and sign-out, on the main thread.
class SessionDelegate {
public:
    virtual ~SessionDelegate() = default;
    virtual void sessionDidLogin() {}
    // `cancelled` when the user declined in the dialog.
    virtual void sessionDidNotLogin(bool /*cancelled*/) {}
    virtual void sessionDidLogout() {}
};

}  // namespace social
