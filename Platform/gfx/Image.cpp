/*
 * Creates, loads, transforms and saves bitmaps held in cairo image surfaces. Loading picks a codec
 * from the leading bytes and returns either an image or an error. The transforms leave the source
 * alone: resized() and cropped() draw into a new surface from blank(), while resizable() and
 * stretchable() share the same surface under new cap insets. Surfaces are reference counted, and
 * each Image holds one reference for its lifetime.
 */
#include "gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/FileManager.h"
#include "gfx/JpegCodec.h"
#include "gfx/PngCodec.h"

namespace gfx {

namespace {

// Both sides are checked before the product, which is computed in 64 bits and so can't overflow.
bool pixelSizeInRange(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxPixelDimension && height <= Image::kMaxPixelDimension &&
           width * height <= Image::kMaxPixelCount;
}

// Rounds up so that a fraction of a pixel still gets a whole one. The small subtraction absorbs
// floating-point noise: 20.0000000001 gives 20, not 21.
int pixelsFor(double points, double scale) { return static_cast<int>(std::ceil(points * scale - 1e-9)); }

double scaleFromFileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0 ? 2.0 : 1.0;
}

}  // namespace

Image::Image(cairo_surface_t* surface, double scale, EdgeInsets capInsets)
    : surface_(cairo_surface_reference(surface)), scale_(scale > 0 ? scale : 1.0), capInsets_(capInsets) {}

Image::~Image() { cairo_surface_destroy(surface_); }

ImageResult Image::decode(std::span<const uint8_t> bytes, double scale) {
    if (PngCodec::looksLikePng(bytes)) return PngCodec::decode(bytes, scale);
    if (JpegCodec::looksLikeJpeg(bytes)) return JpegCodec::decode(bytes, scale);
    return imageFailure(bytes.empty() ? "no image data" : "data is neither a PNG nor a JPEG image");
}

ImageResult Image::fromFile(const std::string& path) { return fromFile(path, scaleFromFileName(path)); }

ImageResult Image::fromFile(const std::string& path, double scale) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return imageFailure("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageResult result = decode(bytes, scale);
    // Wraps the codec's error again to add the path, which decode() doesn't know.
    if (!result) return imageFailure(result.error().localizedDescription() + " (" + path + ")");
    return result;
}

std::shared_ptr<Image> Image::blank(int pixelWidth, int pixelHeight, double scale) {
    if (!pixelSizeInRange(pixelWidth, pixelHeight)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto image = std::make_shared<Image>(surface, scale);
    // The Image has taken its own reference, so the one from creation is dropped here.
    cairo_surface_destroy(surface);
    return image;
}

int Image::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Image::pixelHeight() const { return cairo_image_surface_get_height(surface_); }
Size Image::size() const { return {pixelWidth() / scale_, pixelHeight() / scale_}; }

std::shared_ptr<Image> Image::resizable(const EdgeInsets& capInsets) const {
    return std::make_shared<Image>(surface_, scale_, capInsets);
}

std::shared_ptr<Image> Image::stretchable(int leftCap, int topCap) const {
    Size s = size();
    double left = std::max(leftCap, 0);
    double top = std::max(topCap, 0);
    // For an image 21 points wide with a left cap of 10, the right cap is 21 - 10 - 1 = 10,
    // leaving one point to stretch. A cap wider than the image leaves 0.
    double right = left > 0 ? std::max(s.width - left - 1, 0.0) : 0;
    double bottom = top > 0 ? std::max(s.height - top - 1, 0.0) : 0;
    return resizable({top, left, bottom, right});
}

// A size that rounds to zero or negative pixels makes blank() fail, and so gives nullptr. The
// result carries no cap insets.
std::shared_ptr<Image> Image::resized(const Size& points) const {
    int width = pixelsFor(points.width, scale_);
    int height = pixelsFor(points.height, scale_);
    auto target = blank(width, height, scale_);
    if (!target) return nullptr;
    cairo_t* cr = cairo_create(target->surface_);
    // Uses the rounded pixel sizes rather than the points, so the source covers the target
    // exactly.
    cairo_scale(cr, double(width) / pixelWidth(), double(height) / pixelHeight());
    cairo_set_source_surface(cr, surface_, 0, 0);
    // Repeats the edge pixels outward; otherwise the filter would blend in transparency from
    // outside the source and fade the borders.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, pixelWidth(), pixelHeight());
    cairo_fill(cr);
    cairo_destroy(cr);
    return target;
}

std::shared_ptr<Image> Image::cropped(const Rect& pixels) const {
    Rect bounds(0, 0, pixelWidth(), pixelHeight());
    Rect part = pixels.integral().intersection(bounds);
    if (part.isEmpty()) return nullptr;
    auto target = blank(static_cast<int>(part.width()), static_cast<int>(part.height()), scale_);
    if (!target) return nullptr;
    cairo_t* cr = cairo_create(target->surface_);
    // Copies the pixels, alpha included, instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset brings the corner of the part to the target's origin.
    cairo_set_source_surface(cr, surface_, -part.x(), -part.y());
    cairo_paint(cr);
    cairo_destroy(cr);
    return target;
}

std::optional<std::vector<uint8_t>> Image::pngData() const { return PngCodec::encode(surface_); }

std::optional<std::vector<uint8_t>> Image::jpegData(double quality) const {
    return JpegCodec::encode(surface_, std::clamp(quality, 0.0, 1.0));
}

bool Image::writePNG(const std::string& path) const {
    auto data = pngData();
    if (!data) return false;
    return core::FileManager::write(path, *data, true).ok();
}

PixelRGBA Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return {};
    // Finishes pending cairo drawing before the memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_) + x * 4);
    uint32_t a = argb >> 24;
    if (a == 0) return {};
    // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (64 * 255
    // + 64) / 128 = 128. Alpha 0 has returned already, so this doesn't divide by zero.
    auto unpremultiply = [a](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
    return {unpremultiply((argb >> 16) & 0xff), unpremultiply((argb >> 8) & 0xff), unpremultiply(argb & 0xff),
            static_cast<uint8_t>(a)};
}

}  // namespace gfx
