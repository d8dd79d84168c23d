#include "net/StandardPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/FileManager.h"

namespace net {

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::string cookiesFilePath() {
    // The folders depend only on these variables; ask the file manager (which makes
    // the folders) only when they change.
    static std::mutex mutex;
    static std::string key, path;
    std::string now = environment("SOLVRA_HOME") + '\n' + environment("XDG_CONFIG_HOME") + '\n' + environment("HOME");
    std::lock_guard lock(mutex);
    if (now != key || path.empty()) {
        // Library is the folder that holds the standard Library/Preferences.
        auto library = std::filesystem::path(core::FileManager::preferencesDirectory()).parent_path();
        path = (library / "Cookies" / "Cookies.json").string();
        key = now;
    }
    return path;
}

}  // namespace net
