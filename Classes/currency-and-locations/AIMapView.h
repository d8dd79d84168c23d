#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AIMapDelegate.h"
#include "geo/MapView.h"
#include "geo/MapViewDelegate.h"

class AIMapAnnotationView;

// The locator's map, its own map delegate: pins by kind of place, stacked by level, and the
// saved or default region.
class AIMapView : public geo::MapView, public geo::MapViewDelegate {
public:
    AIMapView();
    explicit AIMapView(const gfx::Rect& frame);

    std::string className() const override { return "AIMapView"; }
    void awakeFromInterface() override;
    // What awakeFromInterface does, for a map made in code.
    void becomeOwnDelegate();

    std::weak_ptr<AIMapDelegate> mapDelegate() const { return mapDelegate_; }
    void setMapDelegate(std::weak_ptr<AIMapDelegate> delegate) { mapDelegate_ = std::move(delegate); }
    const std::vector<std::shared_ptr<geo::Annotation>>& allAnnotations() const { return allAnnotations_; }

    // The saved region when it has a centre and a latitude span, else the market's default.
    void resetRegionToSavedRegion();

    std::shared_ptr<geo::AnnotationView> mapViewViewForAnnotation(geo::MapView& map,
                                                                  const std::shared_ptr<geo::Annotation>& annotation) override;
    void mapViewAnnotationViewCalloutAccessoryControlTapped(geo::MapView& map, geo::AnnotationView& view,
                                                           ui::Control& control) override;
    void mapViewDidSelectAnnotationView(geo::MapView& map, geo::AnnotationView& view) override;
    void mapViewDidAddAnnotationViews(geo::MapView& map,
                                      const std::vector<std::shared_ptr<geo::AnnotationView>>& views) override;

    // Higher levels above lower ones: each added pin goes just below the lowest other pin
    // of a higher level, or just above the topmost pin when there is none.
    static void stackAnnotationViews(const std::vector<std::shared_ptr<geo::AnnotationView>>& views);

private:
    std::weak_ptr<AIMapDelegate> mapDelegate_;
    std::vector<std::shared_ptr<geo::Annotation>> allAnnotations_;
};
