#pragma once

#include <cstddef>
#include <memory>

#include "gfx/Image.h"

// Hears the more-apps model on the main thread.
class MoreAppsModelDelegate {
public:
    virtual ~MoreAppsModelDelegate() = default;
    virtual void moreAppsDataReady() = 0;
    virtual void setImageForAppAtIndex(const std::shared_ptr<gfx::Image>& image, std::size_t index) = 0;
    virtual void imageUpdated() = 0;
    // Optional: a delegate that answers it says so in respondsToMoreAppsDataDownloadFailed().
    virtual void moreAppsDataDownloadFailed() {}
    virtual bool respondsToMoreAppsDataDownloadFailed() const { return false; }
};
