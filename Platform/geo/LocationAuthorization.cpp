/*
 * Keeps the user's answer about location access in a preferences file and asks through an
 * installed prompt when there is none yet. A request with a stored answer skips the prompt;
 * otherwise the answer is saved and then reported. Completions are queued on the main loop, so
 * none runs inside request.
 */
#include "geo/LocationAuthorization.h"

#include <memory>
#include <mutex>

#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"

namespace geo {

namespace {

constexpr const char* kGrantedKey = "AccessGranted";

std::mutex& promptMutex() {
    static std::mutex mutex;
    return mutex;
}

LocationAuthorization::Prompt& installedPrompt() {
    static LocationAuthorization::Prompt prompt;
    return prompt;
}

core::UserDefaults answers() {
    return core::UserDefaults(core::FileManager::preferencesDirectory() + "/location-access.plist");
}

}  // namespace

AuthorizationStatus LocationAuthorization::status() {
    auto stored = answers();
    // A missing key means not asked yet, while a stored false means denied; reset therefore
    // removes the key.
    if (!stored.hasValueForKey(kGrantedKey)) return AuthorizationStatus::NotDetermined;
    return stored.boolForKey(kGrantedKey) ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
}

void LocationAuthorization::setPrompt(Prompt prompt) {
    std::lock_guard lock(promptMutex());
    installedPrompt() = std::move(prompt);
}

void LocationAuthorization::reset() {
    auto stored = answers();
    stored.removeObjectForKey(kGrantedKey);
    stored.synchronize();
}

void LocationAuthorization::request(std::function<void(bool granted)> completion) {
    auto current = status();
    if (current != AuthorizationStatus::NotDetermined) {
        core::dispatchMain([completion, current] { completion(current == AuthorizationStatus::Authorized); });
        return;
    }
    Prompt prompt;
    {
        // Only the copy is made under the lock, so a prompt may itself call setPrompt without
        // deadlock.
        std::lock_guard lock(promptMutex());
        prompt = installedPrompt();
    }
    if (!prompt) {
        core::Log::warning("geo: no one to ask for the use of the location");
        // Nothing is stored here, so a later request can still ask once a prompt is installed.
        core::dispatchMain([completion] { completion(false); });
        return;
    }
    core::dispatchMain([prompt, completion] {
        // Shared by all copies of the answer callback, so only the first answer counts.
        auto answered = std::make_shared<bool>(false);
        prompt([completion, answered](bool granted) {
            if (*answered) return;
            *answered = true;
            auto stored = answers();
            stored.setBool(granted, kGrantedKey);
            // Saved before the completion is queued, so a status call inside it finds the answer.
            stored.synchronize();
            core::dispatchMain([completion, granted] { completion(granted); });
        });
    });
}

}  // namespace geo
