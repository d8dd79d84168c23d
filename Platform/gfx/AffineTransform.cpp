/*
 * Builds, combines and inverts 2-D affine transforms and applies them to points, sizes and
 * rectangles. Points act as row vectors, so the left side of concatenating() takes effect first;
 * translatedBy(), scaledBy() and rotatedBy() put their new step on the left for that reason.
 */
#include "gfx/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace gfx {

AffineTransform AffineTransform::rotation(double radians) {
    double s = std::sin(radians);
    double co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

bool AffineTransform::isInvertible() const {
    double det = a * d - b * c;
    // A determinant that overflowed or is NaN is refused like zero.
    return det != 0 && std::isfinite(det);
}

AffineTransform AffineTransform::concatenating(const AffineTransform& t) const {
    return {a * t.a + b * t.c,         a * t.b + b * t.d,         c * t.a + d * t.c,
            c * t.b + d * t.d,         tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translatedBy(double x, double y) const {
    return translation(x, y).concatenating(*this);
}

AffineTransform AffineTransform::scaledBy(double sx, double sy) const { return scaling(sx, sy).concatenating(*this); }

AffineTransform AffineTransform::rotatedBy(double radians) const { return rotation(radians).concatenating(*this); }

AffineTransform AffineTransform::inverted() const {
    if (!isInvertible()) return *this;
    double det = a * d - b * c;
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset passes through the inverted linear part: scale 2 with tx 10 gives ia 0.5 and an
    // offset of -5.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Size AffineTransform::apply(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

Rect AffineTransform::apply(const Rect& r) const {
    if (r.isNull()) return r;
    Point corners[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                        apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    // Rotation can swap which corner is the least. A quarter turn takes a 4 by 2 rect at the
    // origin to x -2...0 and y 0...4.
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gfx
