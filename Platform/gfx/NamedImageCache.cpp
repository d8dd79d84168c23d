/*
 * Turns an image name into file names, asks lookup_ for a path and decodes the first candidate
 * that loads. image() checks the cache under mutex_, loads with the lock released, then stores the
 * result under the lock again. Failures are not cached, so a later call tries again.
 */
#include "gfx/NamedImageCache.h"

#include <filesystem>

#include "core/Log.h"

namespace gfx {

NamedImageCache::NamedImageCache(Lookup lookup, double screenScale)
    : lookup_(std::move(lookup)), screenScale_(screenScale) {}

NamedImageCache::Lookup NamedImageCache::folderLookup(const std::string& folder) {
    return [folder](const std::string& fileName) -> std::optional<std::string> {
        // Names with a slash and ".." are refused, which keeps the joined path inside the folder.
        if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "..") return std::nullopt;
        std::filesystem::path path = std::filesystem::path(folder) / fileName;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
        return path.string();
    };
}

std::shared_ptr<Image> NamedImageCache::image(const std::string& name) {
    if (name.empty()) return nullptr;
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    }
    auto image = load(name);
    if (!image) return nullptr;
    std::lock_guard lock(mutex_);
    // Two threads may load the same name at once; emplace keeps the first image stored and both
    // callers get that one.
    return cache_.emplace(name, image).first->second;
}

void NamedImageCache::clear() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

std::shared_ptr<Image> NamedImageCache::load(const std::string& name) const {
    std::string stem = name, extension = ".png";
    // "photo.jpg" splits into "photo" and ".jpg"; a leading dot alone is no extension, so ".icon"
    // becomes ".icon.png".
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        extension = name.substr(dot);
    }
    struct Candidate {
        std::string fileName;
        double scale;
    };
    std::vector<Candidate> candidates;
    if (screenScale_ >= 2) candidates.push_back({stem + "@2x" + extension, 2.0});
    candidates.push_back({stem + extension, 1.0});
    for (const auto& candidate : candidates) {
        auto path = lookup_(candidate.fileName);
        if (!path) continue;
        ImageResult result = Image::fromFile(*path, candidate.scale);
        if (result) return std::move(result).value();
        core::Log::warning("gfx: image \"" + name + "\" did not load: " + result.error().localizedDescription());
    }
    return nullptr;
}

}  // namespace gfx
