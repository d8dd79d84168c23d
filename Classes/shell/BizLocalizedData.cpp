#include "shell/BizLocalizedData.h"

#include "core/Bundle.h"
#include "core/PropertyList.h"

std::shared_ptr<BizLocalizedData> BizLocalizedData::sharedInstance() {
    static const auto instance = std::make_shared<BizLocalizedData>();
    return instance;
}

BizLocalizedData::BizLocalizedData() {
    if (auto path = core::Bundle::main()->pathForResource(kFileName, "plist")) *this = BizLocalizedData(*path);
}

BizLocalizedData::BizLocalizedData(const std::string& path) {
    auto value = core::PropertyList::readFile(path);
    if (value && value->asDictionary()) dict_ = *value->asDictionary();
}

const core::Value* BizLocalizedData::getDataForAppletWithName(const std::string& section) const {
    auto found = dict_.find(section);
    return found == dict_.end() ? nullptr : &found->second;
}

std::vector<std::string> BizLocalizedData::stringsIn(const char* section, const char* key) const {
    std::vector<std::string> strings;
    const core::Value* data = getDataForAppletWithName(section);
    const core::Value* list = data ? data->find(key) : nullptr;
    if (!list || !list->asArray()) return strings;
    for (const auto& item : *list->asArray())
        if (auto* text = item.asString()) strings.push_back(*text);
    return strings;
}

std::vector<std::string> BizLocalizedData::getPriorityCurrencies() const {
    return stringsIn(kCurrencySection, kPriorityCurrenciesKey);
}

std::optional<std::string> BizLocalizedData::getLocalCurrencyCode() const {
    const core::Value* data = getDataForAppletWithName(kCurrencySection);
    const core::Value* code = data ? data->find(kLocalCurrencyKey) : nullptr;
    if (!code || !code->asString()) return std::nullopt;
    return *code->asString();
}

std::vector<std::string> BizLocalizedData::allowedLanguageCodes() const {
    return stringsIn(kLanguagesSection, kAllowedLanguageCodesKey);
}

std::vector<std::string> BizLocalizedData::allowedLanguageStrings() const {
    return stringsIn(kLanguagesSection, kAllowedLanguageStringsKey);
}
