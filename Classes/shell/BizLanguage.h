#pragma once

#include <optional>
#include <string>
#include <vector>

// The device's languages: the user default "AppleLanguages" (first element the device
// language), and the desktop's language settings where that default is not set.
class BizLanguage {
public:
    static constexpr const char* kAppleLanguagesKey = "AppleLanguages";

    static std::vector<std::string> langugageArray();
    static std::optional<std::string> currentLanguage();
    // Exact comparison with the first language ("nb-NO" is not "nb").
    static bool isCurrentLanguage(const std::string& code);
    // The language part of the current locale ($LC_ALL, $LC_MESSAGES, $LANG); nullopt for the
    // "C" and "POSIX" locales or when none is set.
    static std::optional<std::string> currentLocaleLanguageCode();
};
