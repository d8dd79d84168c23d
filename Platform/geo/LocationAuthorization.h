#pragma once

#include <functional>

namespace geo {

enum class AuthorizationStatus { NotDetermined, Denied, Authorized };

// Whether the user lets the process use the position: asked once through a prompt the
// window installs, then remembered in the preferences folder.
class LocationAuthorization {
public:
    using Prompt = std::function<void(std::function<void(bool granted)> answer)>;

    static AuthorizationStatus status();
    static void setPrompt(Prompt prompt);
    // Calls the completion on the main run loop with the remembered answer, or with the
    // prompt's answer (remembered then). Without a prompt: false, and nothing remembered.
    static void request(std::function<void(bool granted)> completion);
    static void reset();
};

}  // namespace geo
