#pragma once

#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

namespace gfx {

// A 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// In the y-down coordinates of gfx a positive rotation turns clockwise on screen.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static constexpr AffineTransform scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform rotation(double radians);

    bool operator==(const AffineTransform&) const = default;
    bool isIdentity() const { return *this == identity(); }
    bool isInvertible() const;

    // Each of these applies the new step first, then this transform.
    AffineTransform translatedBy(double tx, double ty) const;
    AffineTransform scaledBy(double sx, double sy) const;
    AffineTransform rotatedBy(double radians) const;
    // This transform first, then `then`.
    AffineTransform concatenating(const AffineTransform& then) const;
    // This transform itself when it cannot be inverted.
    AffineTransform inverted() const;

    Point apply(const Point& p) const;
    // Sizes ignore the translation.
    Size apply(const Size& s) const;
    // The bounding box of the transformed corners.
    Rect apply(const Rect& r) const;
};

}  // namespace gfx
