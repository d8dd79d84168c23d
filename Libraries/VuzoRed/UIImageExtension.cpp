/*
 * Makes changed copies of images by drawing them into an offscreen bitmap and taking the result as
 * a new image. Cropping is the exception and is left to the image itself. The source image is not
 * altered.
 */
#include "VuzoRed/UIImageExtension.h"

#include "VuzoRed/OvalCornerRectPath.h"
#include "gfx/BitmapContext.h"

std::shared_ptr<gfx::Image> UIImageExtension::imageByOverlayingImage(const std::shared_ptr<gfx::Image>& image,
                                                                     const std::optional<gfx::Color>& color) {
    // A missing colour gives nullptr too, not an untinted copy.
    if (!image || !color) return nullptr;
    gfx::BitmapContext bitmap(image->size());
    gfx::Rect whole(0, 0, image->size().width, image->size().height);
    auto& context = bitmap.context();
    // Copy puts the image's own pixels and alpha into the bitmap, which the next step needs as its
    // mask.
    context.setBlendMode(gfx::BlendMode::Copy);
    context.drawImage(*image, whole);
    // SourceIn keeps the colour only where the bitmap already has alpha, and multiplies the two: a
    // colour of alpha 0.5 over a pixel of alpha 0.5 gives 0.25.
    context.setBlendMode(gfx::BlendMode::SourceIn);
    context.setFillColor(*color);
    context.fillRect(whole);
    return bitmap.makeImage();
}

std::shared_ptr<gfx::Image> UIImageExtension::imageByCroppingImage(const std::shared_ptr<gfx::Image>& image,
                                                                   const gfx::Rect& pixels) {
    if (!image) return nullptr;
    return image->cropped(pixels);
}

std::shared_ptr<gfx::Image> UIImageExtension::imageByRoundingCornersOfImage(const std::shared_ptr<gfx::Image>& image,
                                                                            float ovalWidth, float ovalHeight) {
    if (!image) return nullptr;
    int width = image->pixelWidth();
    int height = image->pixelHeight();
    gfx::BitmapContext bitmap(gfx::Size(width, height));
    gfx::Rect whole(0, 0, width, height);
    auto& context = bitmap.context();
    context.beginPath();
    addOvalCornerRectPath(context, whole, ovalWidth, ovalHeight);
    context.closePath();
    // The clip has to be set before drawing, as it does not affect what is already in the bitmap.
    context.clip();
    context.drawImage(*image, whole);
    return bitmap.makeImage();
}

std::shared_ptr<gfx::Image> UIImageExtension::imageByResizingImage(const std::shared_ptr<gfx::Image>& image, int width,
                                                                   int height) {
    if (!image) return nullptr;
    gfx::BitmapContext bitmap(gfx::Size(width, height));
    // Width and height are scaled separately, so a 100 by 50 image drawn into 50 by 50 is squeezed
    // sideways.
    bitmap.context().drawImage(*image, gfx::Rect(0, 0, width, height));
    return bitmap.makeImage();
}
