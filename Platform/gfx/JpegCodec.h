#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/ImageResult.h"

namespace gfx {

// JPEG reading and writing through libjpeg, with errors returned instead of ending the process.
class JpegCodec {
public:
    static bool looksLikeJpeg(std::span<const uint8_t> bytes);
    static ImageResult decode(std::span<const uint8_t> bytes, double scale);
    // quality in 0...1.
    static std::optional<std::vector<uint8_t>> encode(cairo_surface_t* surface, double quality);
};

}  // namespace gfx
