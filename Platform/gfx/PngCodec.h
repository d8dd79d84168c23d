#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/ImageResult.h"

namespace gfx {

// PNG reading and writing through Cairo's codec.
class PngCodec {
public:
    static bool looksLikePng(std::span<const uint8_t> bytes);
    static ImageResult decode(std::span<const uint8_t> bytes, double scale);
    static std::optional<std::vector<uint8_t>> encode(cairo_surface_t* surface);
};

}  // namespace gfx
