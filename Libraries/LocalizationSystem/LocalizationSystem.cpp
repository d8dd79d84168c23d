/*
 * Looks up texts in the chosen language and, on a miss, in English. The single instance starts on
 * the main bundle, and setLanguage() swaps in the language's bundle.
 */
#include "LocalizationSystem/LocalizationSystem.h"

#include <mutex>

#include "LocalizationSystem/LanguageBundles.h"
#include "core/Assert.h"
#include "core/Log.h"

namespace {

// Recursive because sharedLocalSystem() calls alloc() with the lock held, and alloc() locks again.
std::recursive_mutex& classLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::shared_ptr<LocalizationSystem>& instance() {
    static std::shared_ptr<LocalizationSystem> shared;
    return shared;
}

}  // namespace

std::shared_ptr<LocalizationSystem> LocalizationSystem::sharedLocalSystem() {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    if (instance()) return instance();
    return alloc();
}

std::shared_ptr<LocalizationSystem> LocalizationSystem::alloc() {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    // Calling alloc() directly is valid only before the instance exists.
    SOLVRA_ASSERT(!instance(), languagebundles::kSecondInstanceMessage);
    instance().reset(new LocalizationSystem());
    return instance();
}

LocalizationSystem::LocalizationSystem() : languageBundle_(core::Bundle::main()) {}

std::string LocalizationSystem::localizedStringForKey(const std::string& key, const std::string& value) const {
    std::string text = languageBundle_->localizedStringForKey(key, value);
    // Getting the key itself back, or "N/A", counts as a miss. Without a fallback bundle that text
    // is returned as it is.
    if (text != key && text != languagebundles::kNotAvailable) return text;
    return fallbackBundle_ ? fallbackBundle_->localizedStringForKey(key, value) : text;
}

void LocalizationSystem::setLanguage(const std::string& code) {
    core::Log::write("preferredLang: " + code);
    if (auto bundle = languagebundles::bundleForLanguage(code)) {
        languageBundle_ = std::move(bundle);
    } else {
        // An unknown code returns to the main bundle instead of keeping the previous language.
        resetLocalization();
    }
    if (auto english = languagebundles::bundleForLanguage(languagebundles::kFallbackLanguage)) {
        fallbackBundle_ = std::move(english);
    }
}

std::optional<std::string> LocalizationSystem::getLanguage() const { return languagebundles::preferredLanguage(); }

// The fallback bundle is left in place.
void LocalizationSystem::resetLocalization() { languageBundle_ = core::Bundle::main(); }
