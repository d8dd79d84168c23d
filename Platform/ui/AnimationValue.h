#pragma once

#include <variant>

#include "gfx/AffineTransform.h"
#include "gfx/Color.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

namespace ui {

// A value an animation can interpolate.
using AnimationValue = std::variant<double, gfx::Point, gfx::Rect, gfx::AffineTransform, gfx::Color>;

// The value a fraction t (0...1) of the way from `from` to `to`; `to` when the kinds differ.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);

}  // namespace ui
