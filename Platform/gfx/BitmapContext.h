#pragma once

#include <cairo.h>

#include <memory>

#include "gfx/Context.h"
#include "gfx/Size.h"

namespace gfx {

class Image;

// An offscreen ARGB bitmap of a size in points at a scale (pixels = points × scale, rounded up),
// starting transparent, with a drawing context whose units are points.
class BitmapContext {
public:
    explicit BitmapContext(Size points, double scale = 1.0);
    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    // False when the size was empty or too large; drawing then does nothing.
    bool isValid() const { return valid_; }
    Context& context() { return *context_; }
    Size size() const { return points_; }
    double scale() const { return scale_; }

    // A copy of what has been drawn so far; nullptr when the context is not valid.
    std::shared_ptr<Image> makeImage();

private:
    Size points_;
    double scale_;
    bool valid_ = false;
    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<Context> context_;
};

}  // namespace gfx
