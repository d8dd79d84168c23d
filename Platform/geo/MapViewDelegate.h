/*
 * Lets an app follow and shape a map view: region changes, the user's location, selection, callout
 * taps and newly added annotation views. The callbacks have default bodies, so a subclass
 * overrides just those it needs. The default for an annotation's view is null, and the other
 * defaults do nothing.
 */
#pragma once

#include <memory>
#include <vector>

#include "geo/Annotation.h"
#include "geo/UserLocation.h"

namespace ui {
class Control;
}

namespace geo {

// Declaring these is enough, as the callbacks take them by reference or shared pointer.
class AnnotationView;
class MapView;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view for an annotation; none gives the default marker (a red pin, or the user's dot).
    virtual std::shared_ptr<AnnotationView> mapViewViewForAnnotation(MapView&, const std::shared_ptr<Annotation>&) {
        return nullptr;
    }
    virtual void mapViewRegionWillChangeAnimated(MapView&, bool) {}
    virtual void mapViewRegionDidChangeAnimated(MapView&, bool) {}
    virtual void mapViewDidUpdateUserLocation(MapView&, UserLocation&) {}
    virtual void mapViewDidFailToLocateUserWithError(MapView&, const core::Error&) {}
    virtual void mapViewDidSelectAnnotationView(MapView&, AnnotationView&) {}
    virtual void mapViewDidDeselectAnnotationView(MapView&, AnnotationView&) {}
    virtual void mapViewAnnotationViewCalloutAccessoryControlTapped(MapView&, AnnotationView&, ui::Control&) {}
    virtual void mapViewDidAddAnnotationViews(MapView&, const std::vector<std::shared_ptr<AnnotationView>>&) {}
};

}  // namespace geo
