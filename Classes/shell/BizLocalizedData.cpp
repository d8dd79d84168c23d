/*
 * Reads the market settings from a property list and answers questions about its sections. The
 * constructors get their dictionary from a per-path cache of parsed files, and the getters look up
 * a section and then a key in it. Dictionaries are shared and const, so instances made from the
 * same unchanged file hold the same one. Missing files, sections or keys and values of the wrong
 * type give empty results, not errors.
 */
#include "shell/BizLocalizedData.h"

#include <map>
#include <mutex>

#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/PropertyList.h"

namespace {

using Dictionary = core::Value::Dictionary;

// The bytes last read from a path and what they parsed to; a null dict means they are not parsed
// yet.
struct ParsedFile {
    core::Data bytes;
    std::shared_ptr<const Dictionary> dict;
};

std::shared_ptr<const Dictionary> emptyDictionary() {
    static const auto empty = std::make_shared<const Dictionary>();
    return empty;
}

std::shared_ptr<const Dictionary> parse(const core::Data& bytes) {
    auto value = core::PropertyList::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Unreadable contents become an empty dictionary, which is cached too, so a broken file is not
    // parsed again until its bytes change.
    if (!value || !value->asDictionary()) return emptyDictionary();
    return std::make_shared<const Dictionary>(*value->asDictionary());
}

// The file's dictionary, parsed again only when its bytes differ from the last reading.
std::shared_ptr<const Dictionary> dictionaryInFile(const std::string& path) {
    auto bytes = core::FileManager::read(path);
    if (!bytes) return emptyDictionary();
    static std::mutex mutex;
    static std::map<std::string, ParsedFile> parsed;
    // Guards the cache map and its entries; the file itself is read before the lock is taken.
    std::lock_guard lock(mutex);
    auto& file = parsed[path];
    // Replacing the entry drops only the cache's reference, so instances that hold the earlier
    // dictionary keep it.
    if (!file.dict || file.bytes != *bytes) file = ParsedFile{std::move(*bytes), nullptr};
    if (!file.dict) file.dict = parse(file.bytes);
    return file.dict;
}

}  // namespace

std::shared_ptr<BizLocalizedData> BizLocalizedData::sharedInstance() {
    static const auto instance = std::make_shared<BizLocalizedData>();
    return instance;
}

BizLocalizedData::BizLocalizedData() : dict_(emptyDictionary()) {
    // Without the resource in the bundle, the empty dictionary from the initializer stays, so
    // dict_ is never null here.
    if (auto path = core::Bundle::main()->pathForResource(kFileName, "plist")) *this = BizLocalizedData(*path);
}

BizLocalizedData::BizLocalizedData(const std::string& path) : dict_(dictionaryInFile(path)) {}

// The pointer leads into the shared dictionary; do not keep it longer than this object.
const core::Value* BizLocalizedData::getDataForAppletWithName(const std::string& section) const {
    auto found = dict_->find(section);
    return found == dict_->end() ? nullptr : &found->second;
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
