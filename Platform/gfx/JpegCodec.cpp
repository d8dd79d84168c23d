/*
 * Converts between JPEG bytes and cairo ARGB32 surfaces with libjpeg, one row at a time. Both
 * directions install the same error manager, which turns a fatal libjpeg error into a jump back to
 * the setjmp in decode() or encode(), where the library state is released and failure returned.
 * Running out of input is only a warning to libjpeg, so it is recorded in a flag that decode()
 * checks after reading the rows.
 */
#include "gfx/JpegCodec.h"

// libjpeg's header needs size_t and FILE declared first.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "gfx/Image.h"

namespace gfx {

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: jump back instead.
struct ErrorManager {
    // Must stay the first member: the callbacks cast libjpeg's pointer to this base back to the
    // whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void onFatalError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Negative levels are warnings. At the end of the input libjpeg warns and carries on with made-up
// data, so the flag is what tells a cut-off image from a complete one. Other messages are dropped,
// not printed.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
}

void installErrorManager(ErrorManager& manager, jpeg_common_struct& info) {
    // Fills in the whole default table, so the two overrides have to come after it.
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onFatalError;
    manager.base.emit_message = onMessage;
    manager.message[0] = '\0';
    manager.truncated = false;
}

uint32_t argbFromRow(const JSAMPLE* row, int x, bool cmyk) {
    uint32_t r, g, b;
    if (cmyk) {
        // Adobe writes CMYK inverted, which is what decoders meet in practice.
        const JSAMPLE* p = row + x * 4;
        // With inverted values, 255 means no ink, so colour times black gives the light left over:
        // 200 with black at 128 gives 200 * 128 / 255 = 100.
        r = uint32_t{p[0]} * p[3] / 255;
        g = uint32_t{p[1]} * p[3] / 255;
        b = uint32_t{p[2]} * p[3] / 255;
    } else {
        const JSAMPLE* p = row + x * 3;
        r = p[0];
        g = p[1];
        b = p[2];
    }
    // Alpha is full, so the premultiplied values equal the plain ones.
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

bool JpegCodec::looksLikeJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

ImageResult JpegCodec::decode(std::span<const uint8_t> bytes, double scale) {
    if (!looksLikeJpeg(bytes)) return imageFailure("not a JPEG image");
    jpeg_decompress_struct info;
    ErrorManager errors;
    installErrorManager(errors, *reinterpret_cast<jpeg_common_struct*>(&info));
    // Volatile because it is assigned after setjmp: without it, the value seen after a longjmp
    // would be indeterminate and the surface could leak or be destroyed wrongly.
    cairo_surface_t* volatile surface = nullptr;
    // setjmp returns 0 on the direct call and 1 when onFatalError jumps here, so this block is the
    // cleanup for fatal errors in the calls below.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        return imageFailure(std::string("JPEG could not be decoded: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Checked on the header alone, before decompression starts and the surface is allocated.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > JDIMENSION(Image::kMaxPixelDimension) ||
        info.image_height > JDIMENSION(Image::kMaxPixelDimension) ||
        int64_t{info.image_width} * info.image_height > Image::kMaxPixelCount) {
        jpeg_destroy_decompress(&info);
        return imageFailure("JPEG size is out of range");
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // libjpeg converts YCCK to CMYK but not to RGB, so both kinds are read as four components and
    // argbFromRow() does the rest.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);

    const int width = static_cast<int>(info.output_width);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, static_cast<int>(info.output_height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        jpeg_destroy_decompress(&info);
        cairo_surface_destroy(surface);
        return imageFailure("out of memory decoding a JPEG");
    }
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The row belongs to libjpeg's image pool, and destroying the decompressor frees it.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    // The output_scanline counter advances inside jpeg_read_scanlines, so the target row is worked
    // out before that call.
    while (info.output_scanline < info.output_height && !errors.truncated) {
        auto* target = reinterpret_cast<uint32_t*>(pixels + stride * static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, row, 1);
        for (int x = 0; x < width; ++x) target[x] = argbFromRow(row[0], x, cmyk);
    }
    if (errors.truncated) {
        jpeg_destroy_decompress(&info);
        cairo_surface_destroy(surface);
        return imageFailure("JPEG data is truncated");
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    auto image = std::make_shared<Image>(surface, scale);
    cairo_surface_destroy(surface);
    return image;
}

std::optional<std::vector<uint8_t>> JpegCodec::encode(cairo_surface_t* surface, double quality) {
    // Pending drawing has to reach memory before the pixels are read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) return std::nullopt;
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    jpeg_compress_struct info;
    ErrorManager errors;
    installErrorManager(errors, *reinterpret_cast<jpeg_common_struct*>(&info));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Maps 0...1 to libjpeg's percentage, rounded to nearest: 0.8 gives 80, and 0 is raised to 1,
    // the lowest quality libjpeg uses.
    int q = static_cast<int>(quality * 100 + 0.5);
    jpeg_set_quality(&info, q < 1 ? 1 : (q > 100 ? 100 : q), TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               JDIMENSION(width) * 3, 1);
    while (info.next_scanline < info.image_height) {
        auto* source = reinterpret_cast<const uint32_t*>(pixels + stride * static_cast<int>(info.next_scanline));
        for (int x = 0; x < width; ++x) {
            // Premultiplied values: transparency becomes black.
            row[0][x * 3] = JSAMPLE((source[x] >> 16) & 0xff);
            row[0][x * 3 + 1] = JSAMPLE((source[x] >> 8) & 0xff);
            row[0][x * 3 + 2] = JSAMPLE(source[x] & 0xff);
        }
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress, so the copy comes after it.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated this with malloc and leaves freeing it to the caller;
    // jpeg_destroy_compress doesn't.
    std::free(buffer);
    return out;
}

}  // namespace gfx
