#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

// The per-market settings of the bundle's "LocalizedData.plist": languages, currencies, the
// map's default region and the campaign cards. Read once; read-only afterwards, so any thread
// may read it once the main thread has made it. A file's parsed contents are kept while its
// bytes stay the same, so making another one for the same file does not parse it again.
class BizLocalizedData {
public:
    static constexpr const char* kFileName = "LocalizedData";
    static constexpr const char* kLanguagesSection = "Languages";
    static constexpr const char* kAllowedLanguageCodesKey = "AllowedLanguageCodes";
    static constexpr const char* kAllowedLanguageStringsKey = "AllowedLanguageStrings";
    static constexpr const char* kCurrencySection = "Currency";
    static constexpr const char* kPriorityCurrenciesKey = "PriorityCurrencies";
    static constexpr const char* kLocalCurrencyKey = "LocalCurrency";

    static std::shared_ptr<BizLocalizedData> sharedInstance();

    // Reads the file from the main bundle; a missing or unreadable file leaves it empty.
    BizLocalizedData();
    // Reads the given file (tests and other markets).
    explicit BizLocalizedData(const std::string& path);

    const core::Value::Dictionary& localizedDataDict() const { return *dict_; }

    // The section's object, or nullptr.
    const core::Value* getDataForAppletWithName(const std::string& section) const;
    std::vector<std::string> getPriorityCurrencies() const;
    std::optional<std::string> getLocalCurrencyCode() const;
    std::vector<std::string> allowedLanguageCodes() const;
    std::vector<std::string> allowedLanguageStrings() const;

private:
    std::vector<std::string> stringsIn(const char* section, const char* key) const;

    std::shared_ptr<const core::Value::Dictionary> dict_;
};
