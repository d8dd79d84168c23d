#pragma once

#include <memory>
#include <optional>

#include "gfx/Color.h"
#include "gfx/Image.h"
#include "gfx/Rect.h"

// Image helpers; every result is a new image at scale 1. A missing image gives nullptr.
class UIImageExtension {
public:
    // The image's shape (its alpha) filled with the colour.
    static std::shared_ptr<gfx::Image> imageByOverlayingImage(const std::shared_ptr<gfx::Image>& image,
                                                              const std::optional<gfx::Color>& color);
    // The part of the bitmap inside a rectangle in pixels.
    static std::shared_ptr<gfx::Image> imageByCroppingImage(const std::shared_ptr<gfx::Image>& image,
                                                            const gfx::Rect& pixels);
    // The image with corners of the given oval size, transparent outside them.
    static std::shared_ptr<gfx::Image> imageByRoundingCornersOfImage(const std::shared_ptr<gfx::Image>& image,
                                                                     float ovalWidth, float ovalHeight);
    // The image drawn into a new image of the size.
    static std::shared_ptr<gfx::Image> imageByResizingImage(const std::shared_ptr<gfx::Image>& image, int width,
                                                            int height);
};
