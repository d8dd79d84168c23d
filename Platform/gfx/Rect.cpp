/*
 * Rectangle arithmetic in which a negative size is allowed and infinity in the origin marks the
 * null rectangle. The edge accessors go through standardized(), and union, intersection,
 * containment and rounding are built on those edges. Operations on null need their own early
 * return, since arithmetic on infinite edges can give NaN.
 */
#include "gfx/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

Rect Rect::null() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, 0, 0};
}

bool Rect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }

// A negative width or height does not count as empty, because it still covers an area once
// standardized.
bool Rect::isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

// Moves the origin to the top-left corner: x 10 with width -4 becomes x 6 with width 4. Null
// passes through unchanged.
Rect Rect::standardized() const {
    if (isNull()) return *this;
    Rect r = *this;
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

double Rect::minX() const { return standardized().origin.x; }
double Rect::minY() const { return standardized().origin.y; }
double Rect::maxX() const {
    Rect r = standardized();
    return r.origin.x + r.size.width;
}
double Rect::maxY() const {
    Rect r = standardized();
    return r.origin.y + r.size.height;
}
double Rect::midX() const {
    Rect r = standardized();
    return r.origin.x + r.size.width / 2;
}
double Rect::midY() const {
    Rect r = standardized();
    return r.origin.y + r.size.height / 2;
}

Rect Rect::insetBy(double dx, double dy) const {
    if (isNull()) return *this;
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // A width of 10 inset by 5 leaves a zero-width rectangle that keeps its position; inset by 6
    // it would be -2, which gives null instead of being read as flipped.
    if (r.size.width < 0 || r.size.height < 0) return null();
    return r;
}

Rect Rect::insetBy(const EdgeInsets& insets) const {
    return {origin.x + insets.left, origin.y + insets.top, size.width - insets.left - insets.right,
            size.height - insets.top - insets.bottom};
}

Rect Rect::offsetBy(double dx, double dy) const {
    if (isNull()) return *this;
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

Rect Rect::unionWith(const Rect& other) const {
    // Null adds nothing to a union, so the other rectangle is returned, standardized.
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    double x0 = std::min(minX(), other.minX());
    double y0 = std::min(minY(), other.minY());
    double x1 = std::max(maxX(), other.maxX());
    double y1 = std::max(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::intersection(const Rect& other) const {
    if (isNull() || other.isNull()) return null();
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    // Rectangles that only share an edge have x1 == x0 and yield a zero-width result with a real
    // position, not null. intersects() tests for empty, so it reports false for them.
    if (x1 < x0 || y1 < y0) return null();
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Rect::intersects(const Rect& other) const { return !intersection(other).isEmpty(); }

bool Rect::contains(const Point& p) const {
    if (isEmpty()) return false;
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& other) const {
    if (isNull() || other.isNull()) return false;
    // Edges may coincide here, unlike with points, so a rectangle contains itself.
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
}

Rect Rect::integral() const {
    if (isNull()) return *this;
    // The edges are rounded, not the size: x 0.5 with width 1 spans 0.5 to 1.5 and becomes 0 to 2,
    // a width of 2.
    double x0 = std::floor(minX());
    double y0 = std::floor(minY());
    double x1 = std::ceil(maxX());
    double y1 = std::ceil(maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gfx
