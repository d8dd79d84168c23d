#pragma once

#include <memory>
#include <string>

#include "geo/Annotation.h"
#include "gfx/Image.h"
#include "ui/View.h"

namespace geo {

class MapView;

// The view that marks one annotation on a map: an image drawn centred on the annotation's
// point, moved by the centre offset. Views are reused by their identifier.
class AnnotationView : public ui::View {
public:
    AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

    std::string className() const override { return "AnnotationView"; }

    const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<Annotation> annotation) { annotation_ = std::move(annotation); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Called before a dequeued view is handed out again.
    virtual void prepareForReuse() {}

    const std::shared_ptr<gfx::Image>& image() const { return image_; }
    // Sizes the view to the image.
    void setImage(std::shared_ptr<gfx::Image> image);
    gfx::Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(gfx::Point offset) { centerOffset_ = offset; }
    // Moves the callout's anchor from the top centre of the view.
    gfx::Point calloutOffset() const { return calloutOffset_; }
    void setCalloutOffset(gfx::Point offset) { calloutOffset_ = offset; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool can) { canShowCallout_ = can; }
    const std::shared_ptr<ui::View>& leftCalloutAccessoryView() const { return leftAccessory_; }
    void setLeftCalloutAccessoryView(std::shared_ptr<ui::View> view) { leftAccessory_ = std::move(view); }
    const std::shared_ptr<ui::View>& rightCalloutAccessoryView() const { return rightAccessory_; }
    void setRightCalloutAccessoryView(std::shared_ptr<ui::View> view) { rightAccessory_ = std::move(view); }

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

    // Internal: the map showing the view.
    void setMapView(std::weak_ptr<MapView> map) { map_ = std::move(map); }

private:
    std::shared_ptr<Annotation> annotation_;
    std::string reuseIdentifier_;
    std::shared_ptr<gfx::Image> image_;
    gfx::Point centerOffset_;
    gfx::Point calloutOffset_;
    bool canShowCallout_ = false;
    bool selected_ = false;
    bool enabled_ = true;
    std::shared_ptr<ui::View> leftAccessory_;
    std::shared_ptr<ui::View> rightAccessory_;
    std::weak_ptr<MapView> map_;
};

}  // namespace geo
