/*
 * Finds files in a resource folder and serves localized text and Info.plist values from it.
 * Lookups go through resourceFolders, which needs the development region and therefore the
 * Info.plist dictionary. That dictionary and each string table are loaded on first use and then
 * kept for the bundle's lifetime, so later changes on disk are not seen. One non-recursive mutex
 * guards both caches, and code holding it must not call anything that leads back to
 * infoDictionary.
 */
#include "core/Bundle.h"

#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/FileManager.h"
#include "core/Log.h"
#include "core/PropertyList.h"

namespace core {

namespace fs = std::filesystem;

namespace {

std::string mainResourcePath() {
    // A variable that is set but empty counts as unset.
    if (const char* resources = std::getenv("SOLVRA_RESOURCES"); resources && *resources) return resources;
    std::error_code code;
    fs::path executable = fs::read_symlink("/proc/self/exe", code);
    // Without the executable's path, the folder is taken relative to the working directory.
    if (code) return "Resources";
    return (executable.parent_path() / "Resources").string();
}

}  // namespace

std::shared_ptr<Bundle> Bundle::main() {
    static std::mutex mutex;
    static std::shared_ptr<Bundle> instance;
    std::string path = mainResourcePath();
    std::lock_guard<std::mutex> lock(mutex);
    // Reuses the bundle, with its caches, until the path changes. Callers that hold the previous
    // one keep it alive through their own pointer.
    if (!instance || instance->bundlePath() != path) instance = std::make_shared<Bundle>(path);
    return instance;
}

std::shared_ptr<Bundle> Bundle::atPath(const std::string& path) {
    bool isDirectory = false;
    if (!FileManager::fileExists(path, &isDirectory) || !isDirectory) return nullptr;
    return std::make_shared<Bundle>(path);
}

Bundle::Bundle(std::string path) : path_(std::move(path)) {}

std::vector<fs::path> Bundle::resourceFolders(const std::string& directory) const {
    // The order sets precedence: a file directly in the bundle hides one of the same name in the
    // region's folder. Reading the region locks mutex_, so the caller must not hold it.
    std::vector<fs::path> folders = {fs::path(path_), fs::path(path_) / (developmentRegion() + ".lproj")};
    if (!directory.empty())
        for (auto& folder : folders) folder /= directory;
    return folders;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                   const std::string& directory) const {
    if (name.empty()) return std::nullopt;
    // Accepts the type with or without its leading dot, so "png" and ".png" find the same file.
    std::string extension = !type.empty() && type[0] == '.' ? type.substr(1) : type;
    std::string fileName = extension.empty() ? name : name + "." + extension;
    for (const auto& folder : resourceFolders(directory)) {
        fs::path candidate = folder / fileName;
        std::error_code code;
        // With an error code passed in, a path that cannot be examined counts as absent instead of
        // throwing.
        if (fs::exists(candidate, code)) return candidate.string();
    }
    return std::nullopt;
}

std::vector<std::string> Bundle::pathsForResourcesOfType(const std::string& type, const std::string& directory) const {
    const std::string suffix = "." + (!type.empty() && type[0] == '.' ? type.substr(1) : type);
    std::vector<std::string> paths;
    for (const auto& folder : resourceFolders(directory)) {
        // Plain names from the listing: a path object per entry costs more than the listing itself.
        std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
        // A folder that cannot be opened, such as a region folder that does not exist, adds
        // nothing.
        if (!listing) continue;
        std::string prefix = folder.string();
        if (!prefix.ends_with('/')) prefix += '/';
        while (const dirent* entry = ::readdir(listing.get())) {
            const std::string_view name(entry->d_name);
            // The size test leaves out a file whose whole name is the suffix, such as ".strings".
            // Names come in the order the file system lists them, unsorted.
            if (name.size() > suffix.size() && name.ends_with(suffix)) paths.push_back(prefix + std::string(name));
        }
    }
    return paths;
}

// The returned reference stays valid after the lock is released, because map nodes do not move and
// no table is ever removed.
const StringTable::Entries& Bundle::table(const std::string& name) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = tables_.find(name);
        if (it != tables_.end()) return it->second;
    }
    // Loading runs unlocked, since pathForResource takes mutex_ itself through the development
    // region.
    StringTable::Entries entries;
    if (auto path = pathForResource(name, "strings")) {
        // The lambda joins a read failure and a parse failure into one Result, so both are logged
        // in one place.
        auto parsed = [&]() -> Result<StringTable::Entries> {
            SOLVRA_TRY_ASSIGN(auto bytes, FileManager::read(*path));
            return StringTable::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }();
        if (parsed) {
            entries = std::move(*parsed);
        } else {
            Log::error("Bundle: cannot read the string table " + *path + ": " + parsed.error().localizedDescription());
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // If two threads loaded the same table, the first one stored wins and both get it. A missing
    // or unreadable table is stored as empty, so it is not tried again.
    return tables_.try_emplace(name, std::move(entries)).first->second;
}

std::string Bundle::localizedStringForKey(const std::string& key, const std::string& value,
                                          const std::string& tableName) const {
    const auto& entries = table(tableName.empty() ? "Localizable" : tableName);
    auto it = entries.find(key);
    // A key that is present wins even when its text is empty; the fallbacks are for missing keys
    // only.
    if (it != entries.end()) return it->second;
    return value.empty() ? key : value;
}

Value::Dictionary Bundle::infoDictionary() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!info_) {
        // Set to an empty dictionary before reading, so that a missing or broken file also counts
        // as loaded and is not read on each call.
        info_.emplace();
        std::string path = path_ + "/Info.plist";
        if (FileManager::fileExists(path)) {
            auto value = PropertyList::readFile(path);
            if (value && value->asDictionary()) {
                info_ = std::move(*value->asDictionary());
            } else {
                Log::error("Bundle: cannot read " + path + ": " +
                           (value ? std::string("not a dictionary") : value.error().localizedDescription()));
            }
        }
    }
    // Returns a copy, made while the lock is still held.
    return *info_;
}

std::optional<Value> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    auto info = infoDictionary();
    auto it = info.find(key);
    if (it == info.end()) return std::nullopt;
    return it->second;
}

std::string Bundle::bundleIdentifier() const {
    auto value = objectForInfoDictionaryKey("CFBundleIdentifier");
    return value && value->asString() ? *value->asString() : std::string();
}

std::string Bundle::developmentRegion() const {
    auto value = objectForInfoDictionaryKey("CFBundleDevelopmentRegion");
    // A value that is missing, not a string or empty gives "en", so the region's folder name
    // always has a language part.
    return value && value->asString() && !value->asString()->empty() ? *value->asString() : std::string("en");
}

}  // namespace core
