/*
 * Dresses a map pin for one place: level, pin image and callout button all come from the place's
 * ServiceLocation. The constructor and later changes of place go through the same setter, so a
 * reused view is dressed like a new one.
 */
#include "AIMapAnnotationView.h"

#include "ui/Button.h"
#include "ui/NamedImages.h"

namespace {

constexpr const char* kOtherCalloutImage = "poiball_eiendom.png";

}  // namespace

AIMapAnnotationView::AIMapAnnotationView(std::shared_ptr<ServiceLocationAnnotation> annotation,
                                         std::string reuseIdentifier)
    : geo::AnnotationView(annotation, std::move(reuseIdentifier)) {
    setLocationAnnotation(annotation);
}

std::shared_ptr<ServiceLocationAnnotation> AIMapAnnotationView::locationAnnotation() const {
    return std::dynamic_pointer_cast<ServiceLocationAnnotation>(annotation());
}

void AIMapAnnotationView::setLocationAnnotation(const std::shared_ptr<ServiceLocationAnnotation>& annotation) {
    setAnnotation(annotation);
    // Without an annotation the level and images of the previous place stay as they were.
    if (!annotation) return;
    const ServiceLocation& location = *annotation->location();
    annotationType_ = location.pinLevel();
    std::string calloutImage = location.calloutImageName();
    if (calloutImage.empty()) calloutImage = kOtherCalloutImage;

    // An existing button is kept and only gets a new image, so repeated calls don't pile up
    // buttons.
    auto button = std::dynamic_pointer_cast<ui::Button>(rightCalloutAccessoryView());
    if (!button) {
        button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        button->setFrame(gfx::Rect(0, 0, kCalloutButtonSize, kCalloutButtonSize));
        setRightCalloutAccessoryView(button);
    }
    button->setImage(ui::NamedImages::image(calloutImage));
    setImage(ui::NamedImages::image(location.pinImageName()));
    // Negative y moves the pin image 25 points up from the place's point on the map.
    setCenterOffset({0, -25});
    setCalloutOffset({-3, 0});
}
