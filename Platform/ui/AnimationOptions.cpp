#include "ui/AnimationOptions.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The y of a cubic Bézier from (0,0) to (1,1) with control points (x1,y1), (x2,y2) at the x given.
double cubicBezier(double x1, double y1, double x2, double y2, double x) {
    auto at = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1, s = x;
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (at(x1, x2, s) < x) lo = s; else hi = s;
    }
    return at(y1, y2, s);
}

}  // namespace

double applyCurve(AnimationCurve curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0 || t == 1) return t;
    switch (curve) {
        case AnimationCurve::Linear: return t;
        case AnimationCurve::EaseIn: return cubicBezier(0.42, 0, 1, 1, t);
        case AnimationCurve::EaseOut: return cubicBezier(0, 0, 0.58, 1, t);
        case AnimationCurve::EaseInOut: return cubicBezier(0.42, 0, 0.58, 1, t);
    }
    return t;
}

}  // namespace ui
