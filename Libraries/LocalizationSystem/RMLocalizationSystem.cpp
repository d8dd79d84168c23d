/*
 * Holds one process-wide text lookup with two string tables: the language bundle, asked first, and
 * the fallback bundle, asked when the first answer is the key itself or the "not available"
 * marker. A new instance starts on the main bundle with no fallback until a setter finds one.
 * Creation runs under one class-wide lock, which the lookups and setters do not take.
 */
#include "LocalizationSystem/RMLocalizationSystem.h"

#include <mutex>

#include "LocalizationSystem/LanguageBundles.h"
#include "core/Assert.h"
#include "core/Log.h"

namespace {

// Recursive because sharedLocalSystem() still holds the lock when it calls alloc(), which locks
// again; a plain mutex would block there.
std::recursive_mutex& classLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::shared_ptr<RMLocalizationSystem>& instance() {
    static std::shared_ptr<RMLocalizationSystem> shared;
    return shared;
}

}  // namespace

std::shared_ptr<RMLocalizationSystem> RMLocalizationSystem::sharedLocalSystem() {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    if (instance()) return instance();
    return alloc();
}

std::shared_ptr<RMLocalizationSystem> RMLocalizationSystem::alloc() {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    SOLVRA_ASSERT(!instance(), languagebundles::kSecondInstanceMessage);
    instance().reset(new RMLocalizationSystem());
    return instance();
}

RMLocalizationSystem::RMLocalizationSystem() : languageBundle_(core::Bundle::main()) {}

std::string RMLocalizationSystem::localizedStringForKey(const std::string& key, const std::string& value) const {
    std::string text = languageBundle_->localizedStringForKey(key, value);
    // An answer equal to the key counts as a miss, so an entry whose translation is the key itself
    // also goes to the fallback and is logged.
    if (text != key && text != languagebundles::kNotAvailable) return text;
    // Without a fallback bundle the language's own answer stands.
    std::string fallback = fallbackBundle_ ? fallbackBundle_->localizedStringForKey(key, value) : text;
    core::Log::write(languagebundles::lookupFailLine("-[RMLocalizationSystem localizedStringForKey:value:]", 69, key));
    return fallback;
}

void RMLocalizationSystem::setLanguage(const std::string& code) {
    core::Log::write("preferredLang: " + code);
    languageCode_ = code;
    if (auto bundle = languagebundles::bundleForLanguage(code)) {
        languageBundle_ = std::move(bundle);
    } else {
        // The code stays recorded even when it has no bundle, so getCurrentLanguage() can name a
        // language whose texts come from the main bundle.
        resetLocalization();
    }
    // This overwrites an earlier setFallbackLanguage() choice, so a caller who wants another
    // fallback must set it after the language.
    fallbackCode_ = languagebundles::kFallbackLanguage;
    if (auto english = languagebundles::bundleForLanguage(languagebundles::kFallbackLanguage)) {
        fallbackBundle_ = std::move(english);
    }
}

void RMLocalizationSystem::setFallbackLanguage(const std::string& code) {
    fallbackCode_ = code;
    if (auto bundle = languagebundles::bundleForLanguage(code)) fallbackBundle_ = std::move(bundle);
}

std::optional<std::string> RMLocalizationSystem::getLanguage() const { return languagebundles::preferredLanguage(); }

void RMLocalizationSystem::resetLocalization() { languageBundle_ = core::Bundle::main(); }
