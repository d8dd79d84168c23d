#pragma once

#include <memory>
#include <optional>

#include "core/Value.h"

// The framework's settings: the bundle resource "defines.plist", read once.
class RMDefines {
public:
    static std::shared_ptr<RMDefines> sharedRMDefines();

    // The dictionary of the file; nullopt when the file is missing or is not a dictionary.
    const std::optional<core::Value::Dictionary>& getDefines() const { return defines_; }

    // Reads the file again (for tests that change the bundle).
    static void reload();

private:
    RMDefines();
    std::optional<core::Value::Dictionary> defines_;
};
