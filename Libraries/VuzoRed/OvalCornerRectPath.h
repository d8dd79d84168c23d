#pragma once

#include "gfx/Context.h"
#include "gfx/Rect.h"

// Adds the rectangle with elliptic corners of the given oval width and height to the
// context's current path; a zero width or height adds the plain rectangle.
void addOvalCornerRectPath(gfx::Context& context, const gfx::Rect& rect, double ovalWidth, double ovalHeight);
