#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/StringTable.h"
#include "core/Value.h"

namespace core {

// A folder of resources: files found by name and type, `<lang>.lproj` sub-folders (each a
// bundle of its own), string tables and the Info.plist values.
class Bundle {
public:
    // The app's resources: $SOLVRA_RESOURCES, else the folder "Resources" beside the running
    // binary. The environment is read on every call.
    static std::shared_ptr<Bundle> main();
    // The bundle of a folder; nullptr when the path is not a folder.
    static std::shared_ptr<Bundle> atPath(const std::string& path);

    explicit Bundle(std::string path);

    const std::string& bundlePath() const { return path_; }

    // "<name>.<type>" (just "<name>" when type is empty) in the folder, or in the
    // sub-folder `directory`, then in the development region's .lproj folder. Finds
    // folders too ("en"/"lproj").
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& directory = {}) const;
    // Every "*.<type>" in the folders pathForResource looks in, from one listing of each:
    // the paths of the folder's first, then those of the development region's.
    std::vector<std::string> pathsForResourcesOfType(const std::string& type, const std::string& directory = {}) const;

    // The text for a key in "<table>.strings" ("Localizable" when table is empty). A missing
    // key gives `value` when it is non-empty, else the key.
    std::string localizedStringForKey(const std::string& key, const std::string& value = {},
                                      const std::string& table = {}) const;

    // Info.plist's dictionary; empty when the bundle has none or it cannot be read.
    Value::Dictionary infoDictionary() const;
    std::optional<Value> objectForInfoDictionaryKey(const std::string& key) const;
    // "CFBundleIdentifier", or empty.
    std::string bundleIdentifier() const;
    // "CFBundleDevelopmentRegion", or "en".
    std::string developmentRegion() const;

private:
    // The folders resources are looked for in, in order.
    std::vector<std::filesystem::path> resourceFolders(const std::string& directory) const;
    const StringTable::Entries& table(const std::string& name) const;

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::optional<Value::Dictionary> info_;
    mutable std::map<std::string, StringTable::Entries> tables_;
};

}  // namespace core
