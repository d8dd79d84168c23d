#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Bundle.h"

// The app's text lookup: every key is looked up in the chosen language's string table,
// with English as the fallback for keys that language lacks or marks "N/A".
// There is one instance for the whole process.
class RMLocalizationSystem {
public:
    // The one instance, made on first use.
    static std::shared_ptr<RMLocalizationSystem> sharedLocalSystem();
    // Makes a new instance and makes it the shared one; a second one is an assertion failure.
    static std::shared_ptr<RMLocalizationSystem> alloc();

    // The text for the key in the language, else in the fallback language (with a log line).
    // A missing key answers `value` when it is not empty, else the key.
    std::string localizedStringForKey(const std::string& key, const std::string& value = {}) const;

    // Selects <code>.lproj (the main bundle when there is none) and puts the fallback back to "en".
    void setLanguage(const std::string& code);
    // Selects <code>.lproj as the fallback, when the main bundle has it.
    void setFallbackLanguage(const std::string& code);
    // The code last given to setLanguage(); nullopt before the first call.
    const std::optional<std::string>& getCurrentLanguage() const { return languageCode_; }
    // The device's first preferred language (user default "AppleLanguages").
    std::optional<std::string> getLanguage() const;
    // Makes the main bundle the language bundle again.
    void resetLocalization();

    const std::optional<std::string>& fallbackLanguage() const { return fallbackCode_; }

private:
    RMLocalizationSystem();

    std::shared_ptr<core::Bundle> languageBundle_;
    std::optional<std::string> languageCode_;
    std::shared_ptr<core::Bundle> fallbackBundle_;
    std::optional<std::string> fallbackCode_;
};
