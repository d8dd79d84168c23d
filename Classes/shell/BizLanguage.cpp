/*
 * Finds the user's languages, most preferred first. The stored user default is used when present;
 * otherwise the LANGUAGE variable is read, and after that the locale variables. currentLanguage
 * and isCurrentLanguage look only at the front of that list.
 */
#include "shell/BizLanguage.h"

#include <cstdlib>

#include "core/UserDefaults.h"

namespace {

// "nb_NO.UTF-8" → "nb"; empty for C and POSIX.
std::string languageOfLocale(const std::string& locale) {
    // A hyphen does not end the code, so "nb-NO" stays whole.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "C" || code == "POSIX") return {};
    return code;
}

std::vector<std::string> desktopLanguages() {
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    std::string text = list ? list : "";
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(':', start);
        std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty items and the C and POSIX locales are dropped: "nb_NO:C:en" gives "nb", "en".
        if (std::string code = languageOfLocale(item); !code.empty()) languages.push_back(code);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (languages.empty())
        if (auto code = BizLanguage::currentLocaleLanguageCode()) languages.push_back(*code);
    return languages;
}

}  // namespace

std::vector<std::string> BizLanguage::langugageArray() {
    // A list that is present is returned as it is, even an empty one, and then currentLanguage
    // answers nullopt.
    if (auto languages = core::UserDefaults::standard()->stringArrayForKey(kAppleLanguagesKey)) return *languages;
    return desktopLanguages();
}

std::optional<std::string> BizLanguage::currentLanguage() {
    auto languages = langugageArray();
    if (languages.empty()) return std::nullopt;
    return languages.front();
}

bool BizLanguage::isCurrentLanguage(const std::string& code) {
    auto language = currentLanguage();
    return language && *language == code;
}

std::optional<std::string> BizLanguage::currentLocaleLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to empty text counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        std::string code = languageOfLocale(value);
        // The first variable with a value decides: with LC_ALL "C" and LANG "nb_NO" the answer is
        // nullopt, not "nb".
        if (code.empty()) return std::nullopt;
        return code;
    }
    return std::nullopt;
}
