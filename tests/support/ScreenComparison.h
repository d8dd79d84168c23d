#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "gfx/Image.h"
#include "gfx/Rect.h"

namespace testsupport {

// Where a screen picture differs from an earlier one of the same size and scale, in points,
// leaving out the rows above `fromY` (the status bar, whose clock may move on): the part of the
// screen that something moving has covered.
inline std::optional<gfx::Rect> changedArea(const gfx::Image& before, const gfx::Image& now, double fromY = 20) {
    const double scale = now.scale();
    int minX = now.pixelWidth(), minY = now.pixelHeight(), maxX = -1, maxY = -1;
    for (int y = static_cast<int>(fromY * scale); y < now.pixelHeight(); ++y)
        for (int x = 0; x < now.pixelWidth(); ++x) {
            auto a = before.pixel(x, y), b = now.pixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX < 0) return std::nullopt;
    return gfx::Rect(minX / scale, minY / scale, (maxX - minX + 1) / scale, (maxY - minY + 1) / scale);
}

}  // namespace testsupport
