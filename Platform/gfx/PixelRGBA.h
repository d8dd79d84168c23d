#pragma once

#include <cstdint>

namespace gfx {

// One pixel as 8-bit red, green, blue and alpha, not premultiplied.
struct PixelRGBA {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const PixelRGBA&) const = default;
};

}  // namespace gfx
