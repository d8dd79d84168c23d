/*
 * Helps tests judge drawn pixels by comparing colours within a tolerance, printing them, finding
 * the bounds of what was drawn and saving an image as a PNG file.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "gfx/Image.h"
#include "gfx/PixelRGBA.h"
#include "support/TemporaryHome.h"

namespace gfxtest {

// The tolerance holds for each channel separately, alpha included: with 2, a red of 253 matches
// 255 but 252 does not.
inline bool near(const gfx::PixelRGBA& actual, const gfx::PixelRGBA& expected, int tolerance = 2) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

inline std::string describe(const gfx::PixelRGBA& p) {
    return "rgba(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// The pixel box holding every pixel with alpha above the threshold; empty when none.
struct InkBox {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    // Both bounds are inclusive, so equal values mean a box one pixel wide, and the default -1
    // against 0 means none.
    bool empty() const { return maxX < minX; }
};

inline InkBox inkBox(const gfx::Image& image, int alphaAbove = 40) {
    // Starts inside out, so the first hit sets all four bounds, and without a hit maxX stays below
    // minX.
    InkBox box{image.pixelWidth(), image.pixelHeight(), -1, -1};
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            if (image.pixel(x, y).a <= alphaAbove) continue;
            box.minX = std::min(box.minX, x);
            box.minY = std::min(box.minY, y);
            box.maxX = std::max(box.maxX, x);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

inline void saveArtifact(const gfx::Image& image, const std::string& name) {
    image.writePNG(testsupport::artifactPath("gfx-" + name + ".png"));
}

}  // namespace gfxtest
