/*
 * Shows an annotation's image and passes a finished touch on it to the map as a selection.
 */
#include "geo/AnnotationView.h"

#include "geo/MapView.h"
#include "gfx/Context.h"

namespace geo {

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : ui::View(gfx::Rect(0, 0, 0, 0)), annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(gfx::Color::clear());
    setOpaque(false);
}

// The centre is read first and set again after the resize, so the view stays on its point. A null
// image shrinks it to nothing.
void AnnotationView::setImage(std::shared_ptr<gfx::Image> image) {
    image_ = std::move(image);
    gfx::Point center = this->center();
    gfx::Size size = image_ ? image_->size() : gfx::Size(0, 0);
    setBounds(gfx::Rect(0, 0, size.width, size.height));
    setCenter(center);
    setNeedsDisplay();
}

void AnnotationView::drawRect(gfx::Context& context, const gfx::Rect&) {
    if (image_) context.drawImage(*image_, bounds());
}

void AnnotationView::touchesEnded(const ui::TouchSet&, const ui::Event&) {
    // The map is held weakly, so a touch after it is gone does nothing.
    if (auto map = map_.lock(); map && annotation_ && enabled_) map->selectAnnotation(annotation_, true);
}

}  // namespace geo
