#include "net/StandardPaths.h"

#include <filesystem>

#include "core/FileManager.h"

namespace net {

std::string cookiesFilePath() {
    // Library is the folder that holds the standard Library/Preferences.
    std::filesystem::path library = std::filesystem::path(core::FileManager::preferencesDirectory()).parent_path();
    return (library / "Cookies" / "Cookies.json").string();
}

}  // namespace net
