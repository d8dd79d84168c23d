#pragma once

namespace gfx {

// Distances inward from each edge of a rectangle, in points.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(double top, double left, double bottom, double right)
        : top(top), left(left), bottom(bottom), right(right) {}

    bool operator==(const EdgeInsets&) const = default;
    constexpr bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
};

}  // namespace gfx
