/*
 * Sets up a cairo image surface with a Context scaled to points, and copies its pixels out as an
 * Image. An invalid size still gets an empty surface, so context() can be called without a check.
 */
#include "gfx/BitmapContext.h"

#include <cmath>
#include <string>

#include "core/Log.h"
#include "gfx/Image.h"

namespace gfx {

BitmapContext::BitmapContext(Size points, double scale) : points_(points), scale_(scale > 0 ? scale : 1.0) {
    // The tolerance keeps rounding error from adding a pixel: 33.0000000001 becomes 33, not 34.
    double w = std::ceil(points.width * scale_ - 1e-9);
    double h = std::ceil(points.height * scale_ - 1e-9);
    valid_ = w >= 1 && h >= 1 && w <= Image::kMaxPixelDimension && h <= Image::kMaxPixelDimension &&
             w * h <= double(Image::kMaxPixelCount);
    int pw = valid_ ? int(w) : 0, ph = valid_ ? int(h) : 0;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) valid_ = false;
    if (!valid_) {
        core::Log::warning("gfx: no bitmap context of " + std::to_string(points.width) + "x" +
                           std::to_string(points.height) + " points at scale " + std::to_string(scale));
    }
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, scale_, scale_);
    context_ = std::make_unique<Context>(cr);
    // Context holds a reference of its own, so this one can go.
    cairo_destroy(cr);
}

BitmapContext::~BitmapContext() {
    context_.reset();
    cairo_surface_destroy(surface_);
}

std::shared_ptr<Image> BitmapContext::makeImage() {
    if (!valid_) return nullptr;
    cairo_surface_flush(surface_);
    auto copy = Image::blank(cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_), scale_);
    if (!copy) return nullptr;
    cairo_t* cr = cairo_create(copy->surface());
    // Source replaces the pixels, alpha included, instead of blending with what the copy holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

}  // namespace gfx
