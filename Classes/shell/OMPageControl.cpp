/*
 * Replaces the standard dots with images centred in the places the base control gives them, and
 * redraws when either image changes.
 */
#include "shell/OMPageControl.h"

void OMPageControl::setImageNormal(std::shared_ptr<gfx::Image> image) {
    imageNormal_ = std::move(image);
    setNeedsDisplay();
}

void OMPageControl::setImageCurrent(std::shared_ptr<gfx::Image> image) {
    imageCurrent_ = std::move(image);
    setNeedsDisplay();
}

void OMPageControl::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (!imageNormal_ && !imageCurrent_) {
        ui::PageControl::drawRect(context, rect);
        return;
    }
    // The base drawing is bypassed from here on, so hiding a single page has to be handled here.
    if (numberOfPages() == 1 && hidesForSinglePage()) return;
    // The dots follow the page shown, which lags behind a deferred tap until the display is updated.
    for (int page = 0; page < numberOfPages(); ++page) {
        const auto& image = page == displayedPage() ? imageCurrent_ : imageNormal_;
        // With only one image set, the other dots stay blank but keep their places.
        if (!image) continue;
        gfx::Rect dot = dotRect(page);
        gfx::Size size = image->size();
        context.drawImage(*image, {dot.midX() - size.width / 2, dot.midY() - size.height / 2, size.width, size.height});
    }
}
