#pragma once

#include <string>

#include "gfx/BitmapContext.h"
#include "gfx/Color.h"

namespace testsupport {

// The bytes of a 256-pixel map tile in one colour, as a tile server sends them.
inline std::string tilePNG(gfx::Color colour) {
    gfx::BitmapContext bitmap({256, 256});
    bitmap.context().setFillColor(colour);
    bitmap.context().fillRect(gfx::Rect(0, 0, 256, 256));
    auto bytes = bitmap.makeImage()->pngData();
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace testsupport
