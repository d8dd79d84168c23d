#pragma once

namespace gfx {

// A width and height in points.
struct Size {
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(double width, double height) : width(width), height(height) {}

    bool operator==(const Size&) const = default;
};

}  // namespace gfx
