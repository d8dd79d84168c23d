// Image bytes arrive from the network: decoding must fail cleanly on anything.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gfx::ImageResult result = gfx::Image::decode(std::span<const uint8_t>(data, size));
    if (result) {
        // Touch the pixels and the encoders on what did decode.
        (*result)->pixel((*result)->pixelWidth() - 1, (*result)->pixelHeight() - 1);
        if ((*result)->pixelWidth() * (*result)->pixelHeight() <= 256 * 256) {
            (void)(*result)->pngData();
            (void)(*result)->cropped(gfx::Rect(1, 1, 3, 3));
        }
    }
    return 0;
}
