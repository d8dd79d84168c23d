#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "gfx/Image.h"

namespace gfx {

// Images by name from a resource folder (or any lookup of file names), cached. A name may
// come with or without its extension (".png" when it has none). On a screen of scale 2 the
// "@2x" file is preferred and loaded at scale 2. Safe to use from any thread.
class NamedImageCache {
public:
    // The path of a resource file, or nullopt when there is none.
    using Lookup = std::function<std::optional<std::string>(const std::string& fileName)>;

    NamedImageCache(Lookup lookup, double screenScale);
    static Lookup folderLookup(const std::string& folder);

    // nullptr when no file of that name exists or it does not decode.
    std::shared_ptr<Image> image(const std::string& name);
    // Forgets every cached image (for memory warnings).
    void clear();

private:
    std::shared_ptr<Image> load(const std::string& name) const;

    Lookup lookup_;
    double screenScale_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Image>> cache_;
};

}  // namespace gfx
