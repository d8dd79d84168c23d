#pragma once

#include <optional>
#include <string>

#include "core/Value.h"

// The deployment settings: hosts, numbers, account ids and service credentials. The bundle's
// "Settings.plist" gives the defaults; the user's own "Settings.plist" in the preferences
// folder overrides them, and an environment variable SOLVRA_SETTING_<Key> overrides both.
// Secrets have no value in the bundle; a feature that needs one reports that it is missing.
class BizSettings {
public:
    static constexpr const char* kFileName = "Settings";
    static constexpr const char* kEnvironmentPrefix = "SOLVRA_SETTING_";

    // The text of the setting; empty when no source gives one.
    static std::string stringForKey(const std::string& key);
    // nullopt when no source gives a non-empty text.
    static std::optional<std::string> valueForKey(const std::string& key);

    // The settings every source gives, merged (the environment left out).
    static core::Value::Dictionary fileSettings();
};
