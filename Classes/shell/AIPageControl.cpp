/*
 * Draws a row of page dots from two images on older systems and leaves the drawing to the base
 * control, with grey tints, on newer ones. Both constructors run setUp, which loads the images and
 * picks the tints; drawRect makes the same version check again at each draw.
 */
#include "shell/AIPageControl.h"

#include "shell/BizDevice.h"
#include "ui/NamedImages.h"

AIPageControl::AIPageControl() { setUp(); }

AIPageControl::AIPageControl(const gfx::Rect& frame) : ui::PageControl(frame) { setUp(); }

void AIPageControl::setUp() {
    setHidesForSinglePage(true);
    activeImage_ = ui::NamedImages::image("TuvPageControlDotActive.png");
    deactiveImage_ = ui::NamedImages::image("TuvPageControlDot.png");
    if (BizDevice::isDeviceRunningVersionLaterThan("7.0")) {
        setCurrentPageIndicatorTintColor(gfx::Color(0.58, 0.58, 0.58, 1));
        setPageIndicatorTintColor(gfx::Color(0.78, 0.78, 0.78, 1));
    }
}

// A null image is accepted: drawRect then falls back to the base control's dots.
void AIPageControl::setActiveImage(std::shared_ptr<gfx::Image> image) {
    activeImage_ = std::move(image);
    setNeedsDisplay();
}

void AIPageControl::setDeactiveImage(std::shared_ptr<gfx::Image> image) {
    deactiveImage_ = std::move(image);
    setNeedsDisplay();
}

void AIPageControl::setCurrentPage(int page) {
    ui::PageControl::setCurrentPage(page);
    setNeedsDisplay();
}

void AIPageControl::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (BizDevice::isDeviceRunningVersionLaterThan("7.0") || !activeImage_ || !deactiveImage_) {
        ui::PageControl::drawRect(context, rect);
        return;
    }
    // No dots for an empty control, nor for a single page while hidesForSinglePage is on.
    if (numberOfPages() < 1 || (numberOfPages() == 1 && hidesForSinglePage())) return;
    for (int page = 0; page < numberOfPages(); ++page) {
        const auto& image = page == displayedPage() ? activeImage_ : deactiveImage_;
        gfx::Rect dot = dotRect(page);
        gfx::Size size = image->size();
        // The image keeps its own size, centred on the dot: an 8 × 8 image on a dot centred at
        // (50, 10) is drawn from (46, 6).
        context.drawImage(*image, {dot.midX() - size.width / 2, dot.midY() - size.height / 2, size.width, size.height});
    }
}
