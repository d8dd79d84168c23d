/*
 * Points the resources setting in the environment to a test folder for the lifetime of an object
 * and puts the old value back afterwards. Settings and cached data are reloaded after each switch,
 * because they would otherwise still reflect the previous folder.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "ZIRaradoroz/RMDefines.h"
#include "ZIRaradoroz/helpers/RMCache.h"
#include "core/FileManager.h"
#include "core/PropertyList.h"

// A resources folder of the test's own, made the main bundle while it lives.
class ResourceBundle {
public:
    ResourceBundle() : path_(core::FileManager::documentsDirectory() + "/../TestResources") {
        (void)core::FileManager::createDirectory(path_, true);
        // The value is copied before setenv runs, since the pointer from getenv may no longer be
        // valid afterwards.
        if (const char* previous = std::getenv("SOLVRA_RESOURCES")) previous_ = previous;
        setenv("SOLVRA_RESOURCES", path_.c_str(), 1);
        RMDefines::reload();
        RMCache::resetSharedRMCache();
    }
    // Files written to the folder stay there; only the environment and the cached state are
    // restored.
    ~ResourceBundle() {
        if (previous_) setenv("SOLVRA_RESOURCES", previous_->c_str(), 1);
        else unsetenv("SOLVRA_RESOURCES");
        RMDefines::reload();
        RMCache::resetSharedRMCache();
    }
    // The reload makes new settings visible at once. writeFile does no such reload.
    void writePlist(const std::string& name, const core::Value& value) const {
        (void)core::FileManager::write(path_ + "/" + name + ".plist", *core::PropertyList::write(value), true);
        RMDefines::reload();
        RMCache::resetSharedRMCache();
    }
    void writeFile(const std::string& name, const std::string& bytes) const {
        (void)core::FileManager::write(path_ + "/" + name, bytes, true);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    // Empty when the variable was not set at all, in which case it is removed again instead of
    // being set to "".
    std::optional<std::string> previous_;
};
