/*
 * Looks images up through one gfx::NamedImageCache per pair of bundle path and screen scale, made
 * on first request and kept until clear. An empty name or a missing main bundle gives null.
 */
#include "ui/NamedImages.h"

#include <map>
#include <mutex>
#include <utility>

#include "core/Bundle.h"
#include "gfx/NamedImageCache.h"
#include "ui/Screen.h"

namespace ui {

namespace {

struct Caches {
    std::mutex mutex;
    std::map<std::pair<std::string, double>, std::shared_ptr<gfx::NamedImageCache>> byBundle;
};

Caches& caches() {
    static Caches c;
    return c;
}

}  // namespace

std::shared_ptr<gfx::Image> NamedImages::image(const std::string& name) {
    auto bundle = core::Bundle::main();
    if (!bundle || name.empty()) return nullptr;
    double scale = Screen::main().scale();
    std::shared_ptr<gfx::NamedImageCache> cache;
    {
        auto& c = caches();
        std::lock_guard lock(c.mutex);
        auto& slot = c.byBundle[{bundle->bundlePath(), scale}];
        if (!slot) {
            slot = std::make_shared<gfx::NamedImageCache>(
                [bundle](const std::string& file) { return bundle->pathForResource(file, ""); }, scale);
        }
        // This copy keeps the cache alive once the lock is released, so a clear() on another
        // thread can't destroy it during the lookup below.
        cache = slot;
    }
    return cache->image(name);
}

void NamedImages::clear() {
    auto& c = caches();
    std::lock_guard lock(c.mutex);
    c.byBundle.clear();
}

}  // namespace ui
