#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/JSON.h"
#include "core/PropertyList.h"
#include "core/StringTable.h"
#include "support/ResultTesting.h"

// Every key the code and the interface files name must have a text in every string table of the
// market's languages. Keys are collected from the sources as they stand:
// - the literal first argument of a lookup (localizedStringForKey, rmLocalizedString, localized);
// - any literal of the keys' own form, a capitalised identifier ending in "Key" (the registry's
//   page keys "AppletsPage<n>Key" are dictionary keys and the names of Settings.plist are
//   settings, not texts);
// - literals of the key families the code builds lookups from (map kinds and filters, the
//   exchange types and the short labels made from them by appending "Calc");
// - texts the code hands on to be looked up later ("Unknown" opening hours);
// - in interface files, texts and titles of the keys' own form.
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = SOLVRA_SOURCE_ROOT;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Literal {
    std::string text;    // escapes resolved
    std::string before;  // the code just before it, comments left out
};

// The string literals of a C++ source, outside comments and character literals.
std::vector<Literal> stringLiterals(const std::string& source) {
    std::vector<Literal> found;
    std::string code;
    for (std::size_t i = 0; i < source.size();) {
        char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == '\'') {
            for (++i; i < source.size() && source[i] != '\''; ++i)
                if (source[i] == '\\') ++i;
            ++i;
            code += "' '";
        } else if (c == '"') {
            std::string text;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] != '\\') {
                    text += source[i];
                    continue;
                }
                char e = source[++i];
                text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            ++i;
            found.push_back({text, code.substr(code.size() > 80 ? code.size() - 80 : 0)});
            code += "\"\"";
        } else {
            code += c;
            ++i;
        }
    }
    return found;
}

bool hasKeyForm(const std::string& text) {
    static const std::regex form("[A-Z][A-Za-z0-9]*Key");
    static const std::regex pageKey("AppletsPage[0-9]+Key");
    return std::regex_match(text, form) && !std::regex_match(text, pageKey);
}

bool isLookupArgument(const std::string& before) {
    static const std::regex call("(?:^|[^A-Za-z0-9_])(?:localizedStringForKey|rmLocalizedString|localized)\\s*\\(\\s*$");
    return std::regex_search(before, call);
}

void addKeysOfSource(const std::string& source, std::set<std::string>& keys) {
    static const std::vector<std::string> families = {"MapDetailTitle", "AnnotationFilter", "CurrencyExchangeType"};
    static const std::regex exchangeType("CurrencyExchangeType(Cash|Transfer)(Buy|Sell)");
    static const std::set<std::string> lookedUpLater = {"Unknown"};
    // Names of settings-entry fields and archive keys that only look like text keys.
    static const std::set<std::string> fieldNames = {"URLKey"};
    for (const auto& literal : stringLiterals(source)) {
        const std::string& text = literal.text;
        bool family = false;
        for (const auto& prefix : families) family = family || (text.size() > prefix.size() && text.rfind(prefix, 0) == 0);
        if (family && text.find_first_of(" %:/.") != std::string::npos) family = false;
        const bool keyForm = hasKeyForm(text) && !fieldNames.count(text);
        if (isLookupArgument(literal.before) || keyForm || family || lookedUpLater.count(text)) keys.insert(text);
        if (std::regex_match(text, exchangeType)) keys.insert(text + "Calc");
    }
}

void addKeysOfInterface(const core::Value& value, std::set<std::string>& keys) {
    if (auto* dictionary = value.asDictionary()) {
        for (const auto& [name, item] : *dictionary) {
            auto* text = item.asString();
            if (text && (name == "text" || name == "title" || name == "placeholder") && hasKeyForm(*text))
                keys.insert(*text);
            addKeysOfInterface(item, keys);
        }
    } else if (auto* array = value.asArray()) {
        for (const auto& item : *array) addKeysOfInterface(item, keys);
    }
}

std::set<std::string> keysTheAppNames() {
    std::set<std::string> keys;
    for (const char* folder : {"Classes", "Libraries"})
        for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                addKeysOfSource(readFile(entry.path()), keys);
        }
    for (const auto& entry : fs::directory_iterator(kSourceRoot / "Resources" / "Interfaces"))
        if (entry.path().extension() == ".json")
            if (auto value = core::JSON::read(readFile(entry.path()))) addKeysOfInterface(*value, keys);
    keys.erase("");  // the empty key answers the empty text without a table
    // Names of deployment settings ("QuickBalanceConsumerKey") are read from the settings, not a table.
    if (auto settings = core::PropertyList::readFile((kSourceRoot / "Resources" / "Settings.plist").string()))
        if (auto* names = settings->asDictionary())
            for (const auto& entry : *names) keys.erase(entry.first);
    return keys;
}

std::vector<std::string> marketLanguages() {
    auto plist = core::PropertyList::readFile((kSourceRoot / "Resources" / "LocalizedData.plist").string());
    std::vector<std::string> codes;
    if (!plist) return codes;
    auto* languages = plist->find("Languages");
    auto* allowed = languages ? languages->find("AllowedLanguageCodes") : nullptr;
    if (allowed && allowed->asArray())
        for (const auto& code : *allowed->asArray())
            if (auto* text = code.asString()) codes.push_back(*text);
    return codes;
}

core::StringTable::Entries table(const std::string& language) {
    auto path = kSourceRoot / "Resources" / (language + ".lproj") / "Localizable.strings";
    EXPECT_TRUE(fs::exists(path)) << path;
    auto entries = core::StringTable::parse(readFile(path));
    EXPECT_TRUE(entries.ok()) << path << ": " << testsupport::errorText(entries);
    return std::move(entries).valueOr(core::StringTable::Entries{});
}

TEST(StringTableCoverage, TheScanFindsTheKeysOfEachKind) {
    std::set<std::string> keys;
    addKeysOfSource(R"source(
        // "CommentedKey" is no key.
        auto a = localizedStringForKey("Loading...");
        auto b = rmLocalizedString( "An error" );
        auto c = localized("First \n line");
        auto d = format("%d", "NotAKeyText");
        const char* e = "MondayKey";
        const char* f = "AppletsPage2Key";
        const char* g = "MapDetailTitleBank";
        const char* h = "CurrencyExchangeTypeCashSell";
        const char* i = "https://MapDetailTitle.example/";
        char j = '"';
        const char* k = "value_or(\"Unknown\")";
        return std::string("Unknown");
    )source",
                    keys);
    EXPECT_EQ(keys, (std::set<std::string>{"Loading...", "An error", "First \n line", "MondayKey", "MapDetailTitleBank",
                                           "CurrencyExchangeTypeCashSell", "CurrencyExchangeTypeCashSellCalc",
                                           "Unknown"}));

    std::set<std::string> named;
    addKeysOfInterface(*core::JSON::read(R"({"objects": [{"class": "Label", "text": "WelcomeKey",
        "subviews": [{"class": "Button", "title": "OK"}, {"class": "Label", "text": "HeaderTitleKey"}]}]})"),
                       named);
    EXPECT_EQ(named, (std::set<std::string>{"WelcomeKey", "HeaderTitleKey"}));
}

TEST(StringTableCoverage, EveryKeyTheAppNamesHasATextInEveryLanguageOfTheMarket) {
    const auto keys = keysTheAppNames();
    // A scan that finds little has lost its way, not found a complete app.
    ASSERT_GT(keys.size(), 60u);
    for (const char* known : {"MainMenuMapKey", "MondayKey", "ClosedKey", "MapDetailTitleATM", "AnnotationFilterAtm",
                              "CurrencyExchangeTypeTransferBuyCalc", "WebViewErrorMessageKey", "Loading..."})
        EXPECT_TRUE(keys.count(known)) << known;

    auto languages = marketLanguages();
    ASSERT_FALSE(languages.empty());
    if (std::find(languages.begin(), languages.end(), "en") == languages.end()) languages.push_back("en");
    const auto english = table("en");
    for (const auto& language : languages) {
        const auto entries = language == "en" ? english : table(language);
        std::set<std::string> missing;
        for (const auto& key : keys)
            if (!entries.count(key)) missing.insert(key);
        // The other tables carry every text the English one has.
        for (const auto& [key, text] : english)
            if (!entries.count(key)) missing.insert(key);
        std::string list;
        for (const auto& key : missing) list += "\n  \"" + key + "\"";
        EXPECT_TRUE(missing.empty()) << language << ".lproj/Localizable.strings lacks:" << list;
    }
}

}  // namespace
