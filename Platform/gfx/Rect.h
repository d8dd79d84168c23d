#pragma once

#include "gfx/EdgeInsets.h"
#include "gfx/Point.h"
#include "gfx/Size.h"

namespace gfx {

// A rectangle as origin and size. A negative width or height is read as extending the
// other way (the min/max accessors and the operations standardize first). The null
// rectangle (origin at infinity) is what an empty intersection yields.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(double x, double y, double width, double height) : origin(x, y), size(width, height) {}

    static Rect null();
    static Rect zero() { return {}; }

    bool operator==(const Rect&) const = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }

    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    Point center() const { return {midX(), midY()}; }

    bool isNull() const;
    // Null, or zero width or height.
    bool isEmpty() const;

    Rect standardized() const;
    // Shrinks by dx on the left and right and dy on top and bottom (negative grows);
    // null when the result has a negative size.
    Rect insetBy(double dx, double dy) const;
    Rect insetBy(const EdgeInsets& insets) const;
    Rect offsetBy(double dx, double dy) const;
    Rect unionWith(const Rect& other) const;
    // Null when the two do not overlap.
    Rect intersection(const Rect& other) const;
    bool intersects(const Rect& other) const;
    // Half-open: the min edges belong to the rectangle, the max edges do not.
    bool contains(const Point& point) const;
    bool contains(const Rect& other) const;
    // The smallest rectangle with whole-number edges that contains this one.
    Rect integral() const;
};

}  // namespace gfx
