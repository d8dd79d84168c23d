/*
 * Finds language bundles and the preferred language for LocalizationSystem, reporting absence as
 * null or nullopt.
 */
#include "LocalizationSystem/LanguageBundles.h"

#include "core/Format.h"
#include "core/UserDefaults.h"

namespace languagebundles {

std::shared_ptr<core::Bundle> bundleForLanguage(const std::string& code) {
    // An empty code names no language, so it is turned away before the resource search.
    if (code.empty()) return nullptr;
    auto path = core::Bundle::main()->pathForResource(code, "lproj");
    return path ? core::Bundle::atPath(*path) : nullptr;
}

std::optional<std::string> preferredLanguage() {
    auto languages = core::UserDefaults::standard()->stringArrayForKey("AppleLanguages");
    // A missing list and an empty one count alike; front() needs an entry.
    if (!languages || languages->empty()) return std::nullopt;
    return languages->front();
}

std::string lookupFailLine(const char* function, int line, const std::string& key) {
    return core::format("%s [Line %d] NSLocalize Fail: %@", function, line, key);
}

}  // namespace languagebundles
