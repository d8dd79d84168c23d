/*
 * Backs the locator's map: it chooses the region to start with, makes or reuses a pin for each
 * place and keeps pins of higher levels on top. The map is its own geo delegate, so its events
 * arrive here and go on to the weakly held AIMapDelegate as plain ServiceLocations. This works
 * only once becomeOwnDelegate has run, from awakeFromInterface or by a direct call.
 */
#include "AIMapView.h"

#include <algorithm>
#include <typeinfo>

#include "AIMapAnnotationView.h"
#include "BizOffice.h"
#include "ServiceLocationAnnotation.h"
#include "shell/BizLocalizedData.h"

namespace {

constexpr const char* kMapSection = "Map";

// Gives 0 when the section, the key or a numeric value is lacking, so callers can't tell a missing
// setting from a real 0.
double mapSetting(const char* key) {
    const core::Value* section = BizLocalizedData::sharedInstance()->getDataForAppletWithName(kMapSection);
    const core::Value* value = section ? section->find(key) : nullptr;
    return value ? value->asDouble().value_or(0) : 0;
}

// A pin of exactly this class, no subclass.
AIMapAnnotationView* exactPin(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    // typeid has to be given the object: applied to the pointer, it would yield the pointer's
    // declared type, not the class of the view behind it.
    const ui::View& shown = *view;
    return typeid(shown) == typeid(AIMapAnnotationView) ? static_cast<AIMapAnnotationView*>(view.get()) : nullptr;
}

}  // namespace

AIMapView::AIMapView() : AIMapView(gfx::Rect(0, 0, 320, 416)) {}

AIMapView::AIMapView(const gfx::Rect& frame) : geo::MapView(frame) {}

void AIMapView::awakeFromInterface() {
    geo::MapView::awakeFromInterface();
    becomeOwnDelegate();
}

void AIMapView::becomeOwnDelegate() {
    // Can't be done in the constructor, since a shared pointer to this view exists only once
    // something owns it.
    setDelegate(std::dynamic_pointer_cast<geo::MapViewDelegate>(sharedView()));
}

void AIMapView::resetRegionToSavedRegion() {
    geo::CoordinateRegion saved = BizOffice::mapViewRegion();
    if (saved.center.latitude != 0 && saved.center.longitude != 0 && saved.span.latitudeDelta != 0) {
        // Applied as it stands, without regionThatFits, because the locator saved it from the
        // map's own region.
        setRegion(saved, false);
        return;
    }
    geo::CoordinateRegion region;
    region.center = {mapSetting("DefaultMapLocationLat"), mapSetting("DefaultMapLocationLng")};
    // One setting serves both directions, so regionThatFits is asked to adapt the square span to
    // the map's shape.
    const double span = mapSetting("DefaultMapLocationSpan");
    region.span = {span, span};
    setRegion(regionThatFits(region), false);
}

std::shared_ptr<geo::AnnotationView> AIMapView::mapViewViewForAnnotation(
    geo::MapView& map, const std::shared_ptr<geo::Annotation>& annotation) {
    auto place = std::dynamic_pointer_cast<ServiceLocationAnnotation>(annotation);
    // An annotation that is no place, and so has no location to show, gets no pin from here.
    if (!place) return nullptr;
    // The location's class name is the reuse key, so a pin is reused only for a place of the same
    // class.
    const std::string identifier = place->location()->className();
    if (auto reused = std::dynamic_pointer_cast<AIMapAnnotationView>(map.dequeueReusableAnnotationViewWithIdentifier(identifier))) {
        // A reused pin still belongs to its former place until this call.
        reused->setLocationAnnotation(place);
        return reused;
    }
    auto pin = std::make_shared<AIMapAnnotationView>(place, identifier);
    pin->setCanShowCallout(true);
    return pin;
}

void AIMapView::mapViewAnnotationViewCalloutAccessoryControlTapped(geo::MapView&, geo::AnnotationView& view,
                                                                   ui::Control&) {
    auto place = std::dynamic_pointer_cast<ServiceLocationAnnotation>(view.annotation());
    auto delegate = mapDelegate_.lock();
    if (place && delegate) delegate->didSelectAnnotationFromMap(place->location());
}

// Selecting a pin only reports that it was viewed; the details open from the control in its
// callout, through the method above.
void AIMapView::mapViewDidSelectAnnotationView(geo::MapView&, geo::AnnotationView& view) {
    auto place = std::dynamic_pointer_cast<ServiceLocationAnnotation>(view.annotation());
    auto delegate = mapDelegate_.lock();
    if (place && delegate) delegate->didViewAnnotationFromMap(place->location());
}

void AIMapView::mapViewDidAddAnnotationViews(geo::MapView&, const std::vector<std::shared_ptr<geo::AnnotationView>>& views) {
    stackAnnotationViews(views);
}

void AIMapView::stackAnnotationViews(const std::vector<std::shared_ptr<geo::AnnotationView>>& views) {
    if (views.empty() || !views.front()) return;
    // The first view's superview stands for the whole batch; views that sit elsewhere are skipped
    // below.
    auto container = views.front()->superview();
    if (!container) return;
    for (const auto& added : views) {
        auto* pin = exactPin(added);
        if (!pin || added->superview() != container) continue;
        // Below the lowest pin of a higher level, else above the topmost pin; pins of this batch
        // not yet placed thus never mislead, and views that are no pins keep their place.
        std::shared_ptr<ui::View> higher;
        std::shared_ptr<ui::View> topmost;
        // Subviews run from back to front, so the first higher pin met is the lowest one. With
        // levels 1, 2 and 4 in place and a new 2, the loop records 1, then 2 as topmost and stops
        // at 4; the new pin goes just below 4 and so above the old 2.
        for (const auto& other : container->subviews()) {
            auto* otherPin = other == added ? nullptr : exactPin(other);
            if (!otherPin) continue;
            if (otherPin->annotationType() > pin->annotationType()) {
                higher = other;
                break;
            }
            topmost = other;
        }
        // With no other pin in the container neither branch applies, and the added one stays where
        // it is.
        if (higher) container->insertSubviewBelow(added, higher);
        else if (topmost) container->insertSubviewAbove(added, topmost);
    }
}
