/*
 * Converts between PNG bytes and Cairo surfaces held in memory. decode() checks the signature,
 * then the size given in the header, and only then lets Cairo pull the data through readBytes();
 * whatever format comes back ends up as ARGB32 inside an Image. encode() goes the other way, with
 * appendBytes() collecting what Cairo writes. Failures come back as an ImageResult error or
 * nullopt.
 */
#include "gfx/PngCodec.h"

#include <cstring>
#include <string>

#include "gfx/Image.h"

namespace gfx {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct Reader {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

// Called by Cairo for each piece it needs. A request is met in full or refused, so truncated data
// ends as a read error. The check subtracts because position never passes the size, while adding
// length to position could wrap.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes.size() - reader->position < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The bytes 00 00 01 2C give 300. Each byte is widened before its shift, so a high first byte does
// not overflow a signed int.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The header's size, checked before any pixel memory is allocated.
std::string checkHeader(std::span<const uint8_t> bytes) {
    // After the 8-byte signature come a 4-byte chunk length, the type at offset 12, the width at
    // 16 and the height at 20, so 24 bytes are the least that can be read here.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "PNG header is missing";
    uint32_t width = bigEndian32(bytes.data() + 16);
    uint32_t height = bigEndian32(bytes.data() + 20);
    if (width == 0 || height == 0) return "PNG has no pixels";
    // Each side is checked as well as the product, which is taken in 64 bits because two 32-bit
    // sides can overflow 32.
    if (width > uint32_t(Image::kMaxPixelDimension) || height > uint32_t(Image::kMaxPixelDimension) ||
        int64_t{width} * height > Image::kMaxPixelCount) {
        return "PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
    }
    return {};
}

}  // namespace

bool PngCodec::looksLikePng(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

ImageResult PngCodec::decode(std::span<const uint8_t> bytes, double scale) {
    if (!looksLikePng(bytes)) return imageFailure("not a PNG image");
    if (std::string problem = checkHeader(bytes); !problem.empty()) return imageFailure(problem);
    Reader reader{bytes};
    // Cairo returns a surface even on failure, so its status has to be asked, and the error
    // surface is destroyed like any other.
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return imageFailure(std::string("PNG could not be decoded: ") + cairo_status_to_string(status));
    }
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        // Opaque, grey or low-depth files come back in other formats; draw them into ARGB32.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                           cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = argb;
        // If the ARGB32 surface could not be created, the drawing calls above did nothing and its
        // status still holds the error, so one check here is enough.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return imageFailure("out of memory converting a PNG");
        }
    }
    auto image = std::make_shared<Image>(surface, scale);
    cairo_surface_destroy(surface);
    return image;
}

std::optional<std::vector<uint8_t>> PngCodec::encode(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return out;
}

}  // namespace gfx
