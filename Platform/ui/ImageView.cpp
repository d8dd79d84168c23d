/*
 * Draws one of two images, placed in the view by its content mode. currentImage() makes the choice
 * for both drawing and sizing, and placement() does the geometry without touching any view. The
 * setters move the DisplayState counter on, which is how a host learns that it has to redraw.
 */
#include "ui/ImageView.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

// The other constructors delegate to this one, so image views start without user interaction
// however they are made.
ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<gfx::Image> image) : ImageView() {
    image_ = std::move(image);
    // The frame takes the image's size only here; setImage() leaves the frame alone.
    if (image_) setFrame(gfx::Rect({0, 0}, image_->size()));
}

ImageView::ImageView(const gfx::Rect& frame) : ImageView() { setFrame(frame); }

void ImageView::setImage(std::shared_ptr<gfx::Image> image) {
    image_ = std::move(image);
    DisplayState::noteChange();
}

void ImageView::setHighlightedImage(std::shared_ptr<gfx::Image> image) {
    highlightedImage_ = std::move(image);
    DisplayState::noteChange();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    DisplayState::noteChange();
}

std::shared_ptr<gfx::Image> ImageView::currentImage() const {
    // Without a highlighted image, a highlighted view goes on showing the normal one.
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

// The result may reach outside the bounds: modes that do not scale keep the image's size, so a
// larger image gets a negative offset on the sides it overhangs.
gfx::Rect ImageView::placement(gfx::Size image, const gfx::Rect& b, ContentMode mode) {
    double w = image.width, h = image.height;
    auto centred = [&](double width, double height) {
        return gfx::Rect(b.x() + (b.width() - width) / 2, b.y() + (b.height() - height) / 2, width, height);
    };
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw: return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // Avoids dividing by zero for an image without an area.
            if (w <= 0 || h <= 0) return b;
            double sx = b.width() / w, sy = b.height() / h;
            // The smaller factor fits and the larger fills. For a 200 x 100 image in 100 x 100 the
            // factors are 0.5 and 1: fitting gives 100 x 50 at y = 25, filling gives 200 x 100 at
            // x = -50.
            double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return centred(w * s, h * s);
        }
        case ContentMode::Center: return centred(w, h);
        case ContentMode::Top: return {b.x() + (b.width() - w) / 2, b.y(), w, h};
        case ContentMode::Bottom: return {b.x() + (b.width() - w) / 2, b.maxY() - h, w, h};
        case ContentMode::Left: return {b.x(), b.y() + (b.height() - h) / 2, w, h};
        case ContentMode::Right: return {b.maxX() - w, b.y() + (b.height() - h) / 2, w, h};
        case ContentMode::TopLeft: return {b.x(), b.y(), w, h};
        case ContentMode::TopRight: return {b.maxX() - w, b.y(), w, h};
        case ContentMode::BottomLeft: return {b.x(), b.maxY() - h, w, h};
        case ContentMode::BottomRight: return {b.maxX() - w, b.maxY() - h, w, h};
    }
    return b;
}

// The offered size is ignored; without an image the answer is a default Size.
gfx::Size ImageView::sizeThatFits(gfx::Size) const {
    auto image = currentImage();
    return image ? image->size() : gfx::Size();
}

void ImageView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    auto image = currentImage();
    if (!image) return;
    gfx::Rect target = placement(image->size(), rect, contentMode());
    context.drawImage(*image, target);
}

core::Result<void> ImageView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    // Goes through the setters, so a property set from an interface file is noted as a display
    // change too.
    if (name == "image") return V::apply(V::image(value), name, [&](auto i) { setImage(i); });
    if (name == "highlightedImage")
        return V::apply(V::image(value), name, [&](auto i) { setHighlightedImage(i); });
    if (name == "highlighted") return V::apply(V::boolean(value), name, [&](auto b) { setHighlighted(b); });
    return View::setProperty(name, value);
}

}  // namespace ui
