#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Bundle.h"

namespace languagebundles {

// The main bundle's <code>.lproj folder as a bundle; nullptr when there is none.
std::shared_ptr<core::Bundle> bundleForLanguage(const std::string& code);
// The first entry of the user default "AppleLanguages".
std::optional<std::string> preferredLanguage();
// The log line that names the instance and the source line of a failed lookup.
std::string lookupFailLine(const char* function, int line, const std::string& key);

inline constexpr const char* kNotAvailable = "N/A";
inline constexpr const char* kFallbackLanguage = "en";
inline constexpr const char* kSecondInstanceMessage = "Attempted to allocate a second instance of a singleton.";

}  // namespace languagebundles
