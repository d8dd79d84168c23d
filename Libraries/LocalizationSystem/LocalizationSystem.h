#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Bundle.h"

// The older text lookup with the same role as RMLocalizationSystem: its own state, a fixed
// "en" fallback and no log line for a failed lookup.
class LocalizationSystem {
public:
    static std::shared_ptr<LocalizationSystem> sharedLocalSystem();
    static std::shared_ptr<LocalizationSystem> alloc();

    std::string localizedStringForKey(const std::string& key, const std::string& value = {}) const;
    void setLanguage(const std::string& code);
    std::optional<std::string> getLanguage() const;
    void resetLocalization();

private:
    LocalizationSystem();

    std::shared_ptr<core::Bundle> languageBundle_;
    std::shared_ptr<core::Bundle> fallbackBundle_;
};
