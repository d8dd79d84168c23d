/*
 * Blends two animation values by visiting both variants at once, so that the pair of held types
 * selects the overload. Each overload mixes its type number by number and returns the result as a
 * new variant.
 */
#include "ui/AnimationValue.h"

namespace ui {

namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }

struct Interpolator {
    double t;
    AnimationValue operator()(double a, double b) const { return mix(a, b, t); }
    AnimationValue operator()(const gfx::Point& a, const gfx::Point& b) const {
        return gfx::Point(mix(a.x, b.x, t), mix(a.y, b.y, t));
    }
    AnimationValue operator()(const gfx::Rect& a, const gfx::Rect& b) const {
        return gfx::Rect(mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
                         mix(a.height(), b.height(), t));
    }
    AnimationValue operator()(const gfx::AffineTransform& a, const gfx::AffineTransform& b) const {
        return gfx::AffineTransform(mix(a.a, b.a, t), mix(a.b, b.b, t), mix(a.c, b.c, t), mix(a.d, b.d, t),
                                    mix(a.tx, b.tx, t), mix(a.ty, b.ty, t));
    }
    AnimationValue operator()(const gfx::Color& a, const gfx::Color& b) const {
        // A pattern has no components to blend, so the colour switches whole at the halfway point.
        if (a.isPattern() || b.isPattern()) return t < 0.5 ? a : b;
        return gfx::Color(mix(a.r(), b.r(), t), mix(a.g(), b.g(), t), mix(a.b(), b.b(), t), mix(a.a(), b.a(), t));
    }
    // Chosen only when the two types differ, because a non-template overload wins for equal ones.
    template <class A, class B>
    AnimationValue operator()(const A&, const B& b) const {
        return b;
    }
};

}  // namespace

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    // The ends come back exactly, without rounding; at 0 this holds even for differing kinds.
    if (t <= 0) return from;
    if (t >= 1) return to;
    return std::visit(Interpolator{t}, from, to);
}

}  // namespace ui
