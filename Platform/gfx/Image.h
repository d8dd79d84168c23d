#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/EdgeInsets.h"
#include "gfx/ImageResult.h"
#include "gfx/PixelRGBA.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

namespace gfx {

// An immutable bitmap (8-bit ARGB, premultiplied) with a scale: its size in points is
// its pixel size divided by the scale. An image may carry cap insets, in points; it is
// then drawn as nine slices whose corners keep their size while the edges and middle stretch.
// Images are shared through shared_ptr and may be drawn from any thread.
class Image {
public:
    // Anything larger is refused when decoding or allocating.
    static constexpr int kMaxPixelDimension = 16384;
    static constexpr int64_t kMaxPixelCount = int64_t{8192} * 8192;

    // Takes its own reference to an ARGB32 image surface.
    Image(cairo_surface_t* surface, double scale, EdgeInsets capInsets = {});
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // PNG or JPEG bytes; anything else fails.
    static ImageResult decode(std::span<const uint8_t> bytes, double scale = 1.0);
    // The scale is 2 when the file name ends in "@2x" before its extension.
    static ImageResult fromFile(const std::string& path);
    static ImageResult fromFile(const std::string& path, double scale);
    // A transparent image of the given pixel size, nullptr when the size is out of range.
    static std::shared_ptr<Image> blank(int pixelWidth, int pixelHeight, double scale = 1.0);

    Size size() const;
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const { return scale_; }

    const EdgeInsets& capInsets() const { return capInsets_; }
    bool hasCapInsets() const { return !capInsets_.isZero(); }
    // The same pixels with cap insets (in points).
    std::shared_ptr<Image> resizable(const EdgeInsets& capInsets) const;
    // Caps of leftCap and topCap points; the right and bottom caps take the rest but one
    // point, so that one column and one row stretch. A zero cap stretches the whole axis.
    std::shared_ptr<Image> stretchable(int leftCap, int topCap) const;

    // Redrawn at a size in points, keeping the scale.
    std::shared_ptr<Image> resized(const Size& points) const;
    // The part inside a rectangle in pixels (clipped to the image), keeping the scale;
    // nullptr when nothing is left.
    std::shared_ptr<Image> cropped(const Rect& pixels) const;

    std::optional<std::vector<uint8_t>> pngData() const;
    // quality in 0...1. JPEG has no alpha: transparent parts come out black.
    std::optional<std::vector<uint8_t>> jpegData(double quality) const;
    bool writePNG(const std::string& path) const;

    // The pixel at a pixel position; transparent outside the image.
    PixelRGBA pixel(int x, int y) const;

    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
    double scale_;
    EdgeInsets capInsets_;
};

}  // namespace gfx
