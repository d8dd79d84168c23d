#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"

class RMIconDownloader;

class RMIconDownloaderDelegate {
public:
    virtual ~RMIconDownloaderDelegate() = default;
    // `image` is empty when the bytes were not an image.
    virtual void imageDownloaded(const std::shared_ptr<gfx::Image>& image, const std::string& key,
                                 RMIconDownloader& iconDownloader) = 0;
};
