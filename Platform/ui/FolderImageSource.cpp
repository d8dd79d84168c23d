/*
 * Offers the picture files of one folder by bare file name and decodes one on request. The folder
 * is settled at construction, but the disk is asked at each call, so files added later are found.
 * Names from pictures() are what load() expects, which joins them to the folder again.
 */
#include "ui/FolderImageSource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/Log.h"

namespace ui {

namespace {
// The first variable that is set and not empty wins; with none, the empty result makes
// isAvailable() answer false.
std::string defaultFolder() {
    if (const char* folder = std::getenv("SOLVRA_PICTURES"); folder && *folder) return folder;
    if (const char* folder = std::getenv("XDG_PICTURES_DIR"); folder && *folder) return folder;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
    return {};
}

bool isPicture(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}
}  // namespace

FolderImageSource::FolderImageSource() : FolderImageSource(defaultFolder()) {}

FolderImageSource::FolderImageSource(std::string folder) : folder_(std::move(folder)) {}

bool FolderImageSource::isAvailable(ImagePickerSourceType type) const {
    if (type == ImagePickerSourceType::Camera) return false;
    // With an error code, a folder that cannot be examined counts as unavailable instead of
    // throwing.
    std::error_code ignored;
    return !folder_.empty() && std::filesystem::is_directory(folder_, ignored);
}

std::vector<std::string> FolderImageSource::pictures(ImagePickerSourceType type) const {
    std::vector<std::string> names;
    if (!isAvailable(type)) return names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && isPicture(entry.path())) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting keeps the grid stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<gfx::Image> FolderImageSource::load(const std::string& picture) const {
    // Only names of this folder, never a path that leads out of it.
    if (picture.empty() || picture.find('/') != std::string::npos || picture == "..") return nullptr;
    auto result = gfx::Image::fromFile((std::filesystem::path(folder_) / picture).string());
    if (!result) core::Log::warning("ImagePicker: the picture '" + picture + "' could not be read");
    return std::move(result).valueOr(nullptr);
}

}  // namespace ui
