/*
 * Builds colours with each component clamped to 0...1, so fromRGB255(300, 0, 0) ends up with red
 * 1.
 */
#include "gfx/Color.h"

#include <algorithm>

namespace gfx {

namespace {
double unit(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

Color::Color(double red, double green, double blue, double alpha)
    : r_(unit(red)), g_(unit(green)), b_(unit(blue)), a_(unit(alpha)) {}

Color Color::fromWhite(double white, double alpha) { return {white, white, white, alpha}; }

Color Color::fromRGB255(double red, double green, double blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

Color Color::pattern(std::shared_ptr<const Image> image) {
    // The components stay opaque black behind a pattern, and a null image leaves just that plain
    // black.
    Color c(0, 0, 0, 1);
    c.patternImage_ = std::move(image);
    return c;
}

Color Color::withAlpha(double alpha) const {
    Color c = *this;
    c.a_ = unit(alpha);
    return c;
}

}  // namespace gfx
