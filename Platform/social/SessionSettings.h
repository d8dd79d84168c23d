#pragma once

#include <string>

namespace social {

// Everything a session needs from the caller's settings; nothing here has a default.
struct SessionSettings {
    std::string appId;
    // The sign-in dialog, opened in the desktop browser.
    std::string authorizeURL;
    // The base address of queries ("https://<api host>/").
    std::string apiURL;
    // The app's return address that the dialog redirects to.
    std::string returnURL;
    // The keychain item that keeps the token and its expiry; empty service keeps nothing.
    std::string keychainService;
    std::string keychainAccount;
};

}  // namespace social
