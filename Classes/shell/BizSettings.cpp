/*
 * Looks a key up in the environment first and then in a dictionary built from two property list
 * files, and turns the value it finds into text. Nothing is cached, so each lookup the environment
 * does not answer reads the files again.
 */
#include "shell/BizSettings.h"

#include <cstdlib>

#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/PropertyList.h"

namespace {

core::Value::Dictionary readDictionary(const std::string& path) {
    auto value = core::PropertyList::readFile(path);
    if (!value || !value->asDictionary()) return {};
    return *value->asDictionary();
}

// A value that is neither text nor a number gives an empty string, which valueForKey reports as no
// setting.
std::string textOf(const core::Value& value) {
    if (auto* text = value.asString()) return *text;
    if (value.isNumeric()) {
        if (auto whole = value.asInt64()) return std::to_string(*whole);
        return value.description();
    }
    return {};
}

}  // namespace

core::Value::Dictionary BizSettings::fileSettings() {
    core::Value::Dictionary merged;
    if (auto path = core::Bundle::main()->pathForResource(kFileName, "plist")) merged = readDictionary(*path);
    std::string userFile = core::FileManager::preferencesDirectory() + "/" + kFileName + ".plist";
    // The merge goes key by key, so the user's file replaces just the keys it names.
    if (core::FileManager::fileExists(userFile))
        for (auto& [key, value] : readDictionary(userFile)) merged[key] = value;
    return merged;
}

std::optional<std::string> BizSettings::valueForKey(const std::string& key) {
    // An empty variable counts as unset and cannot blank out a value from the files.
    if (const char* env = std::getenv((std::string(kEnvironmentPrefix) + key).c_str()); env && *env) return env;
    auto settings = fileSettings();
    auto found = settings.find(key);
    if (found == settings.end()) return std::nullopt;
    std::string text = textOf(found->second);
    if (text.empty()) return std::nullopt;
    return text;
}

std::string BizSettings::stringForKey(const std::string& key) { return valueForKey(key).value_or(std::string()); }
