#pragma once

#include <string>

#include "demo-server/DemoSettings.h"
#include "loopback-server/Reply.h"

namespace demo {

// The social network's sign-in dialog as the demo plays it: for the app's own id and return
// address it offers a page whose button returns to the app with a fresh token and the state
// the app sent; anything else is refused. The own record and the friend list are fixture files.
class DemoSocialNetwork {
public:
    static constexpr const char* kAppIdSetting = "FacebookAppId";
    static constexpr int kTokenLifetime = 60 * 24 * 3600;  // seconds

    explicit DemoSocialNetwork(const DemoSettings& settings);

    // The dialog's reply to its query parameters.
    loopback::Reply signInPage(const std::string& clientId, const std::string& redirectURI,
                               const std::string& state) const;
    // The address the page returns to, for a token and state.
    std::string returnAddress(const std::string& token, const std::string& state) const;

private:
    std::string appId_;
    std::string returnURI_;
};

}  // namespace demo
