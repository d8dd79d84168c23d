/*
 * Draws a map that can be panned and zoomed, and keeps annotation views, the callout and the
 * user's marker in step with it. viewport_ is the one mapping between coordinates and points:
 * programmatic moves go through changeViewport(), drags pan it directly, and both then place the
 * views again and ask for a redraw. views_ ties each shown annotation to its view and is filled by
 * makeView(). Position fixes travel from the location manager through UserTracker to
 * userLocationUpdated(). The map must be owned by a shared_ptr before annotations, the user's
 * marker or animated moves are used.
 */
#include "geo/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/RunLoop.h"
#include "geo/PinAnnotationView.h"
#include "geo/UserLocationView.h"
#include "gfx/Context.h"
#include "ui/Control.h"
#include "ui/Event.h"
#include "ui/Touch.h"

namespace geo {

namespace {

// How far a touch must get from where it began, in the view's points, before it counts as a drag
// and not a tap.
constexpr double kDragSlop = 3;
// Limit for the queue of one reuse identifier, not for all queues together.
constexpr std::size_t kMaxReusableViews = 32;

struct Palette {
    gfx::Color land;
    gfx::Color grid;
};

Palette paletteFor(MapType type) {
    switch (type) {
    case MapType::Satellite: return {gfx::Color(0.16, 0.24, 0.20), gfx::Color(0.30, 0.40, 0.35)};
    case MapType::Hybrid: return {gfx::Color(0.16, 0.24, 0.20), gfx::Color(0.85, 0.75, 0.30)};
    case MapType::Standard: break;
    }
    return {gfx::Color(0.93, 0.92, 0.88), gfx::Color(0.78, 0.76, 0.72)};
}

// The largest grid step (degrees) that still puts at least three lines across the span.
double gridStep(double span) {
    // Must stay in descending order, as the first step that fits is returned. A span of 8 gives 8
    // / 5 = 1.6, too few, then 8 / 2 = 4, so the step is 2. Spans too small for the last entry get
    // the fallback below, so the step is never zero and the loops that add it do advance.
    static const double steps[] = {30, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0005, 0.0002, 0.0001};
    for (double step : steps) {
        if (span / step >= 3) return step;
    }
    return 0.00005;
}

}  // namespace

// Hands the location manager's news to the map.
class MapView::UserTracker : public LocationManagerDelegate {
public:
    // Weak because the map owns its tracker: a shared pointer back would form a cycle and neither
    // would be destroyed.
    explicit UserTracker(std::weak_ptr<MapView> map) : map_(std::move(map)) {}
    void locationManagerDidUpdateToLocationFromLocation(LocationManager&, const Location& location,
                                                        const std::optional<Location>&) override {
        if (auto map = map_.lock()) map->userLocationUpdated(location);
    }
    void locationManagerDidFailWithError(LocationManager&, const core::Error& error) override {
        if (auto map = map_.lock()) map->userLocationFailed(error);
    }

private:
    std::weak_ptr<MapView> map_;
};

std::string MapView::tileServerFromEnvironment() {
    const char* value = std::getenv("SOLVRA_TILE_SERVER");
    return value ? std::string(value) : std::string();
}

MapView::MapView(const gfx::Rect& frame)
    : ui::View(frame), viewport_({0, 0}, 0, frame.size) {
    setClipsToBounds(true);
    setBackgroundColor(paletteFor(mapType_).land);
    container_ = std::make_shared<ui::View>(gfx::Rect(0, 0, frame.size.width, frame.size.height));
    container_->setBackgroundColor(gfx::Color::clear());
    container_->setOpaque(false);
    callout_ = std::make_shared<CalloutView>();
    callout_->setHidden(true);
    if (auto server = tileServerFromEnvironment(); !server.empty()) setTileServer(server);
}

MapView::~MapView() {
    // The handler captures a raw pointer to this map, and tileLoader() hands out shared ownership,
    // so the loader can outlive the map and must not keep the handler.
    if (tiles_) tiles_->setArrivalHandler(nullptr);
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

// Works only once a shared_ptr owns the map, so the constructor must not reach it, directly or
// through makeView() or attachChildren().
std::shared_ptr<MapView> MapView::self() const { return std::static_pointer_cast<MapView>(sharedView()); }

void MapView::attachChildren() {
    // Subviews need this view to be shared already, so they join on first use.
    if (container_->superview()) return;
    addSubview(container_);
    addSubview(callout_);
}

void MapView::setMapType(MapType type) {
    mapType_ = type;
    setBackgroundColor(paletteFor(type).land);
    setNeedsDisplay();
}

void MapView::setTileServer(const std::string& urlTemplate) {
    // The old loader may still be held by someone who got it from tileLoader(); without this its
    // late tiles would go on redrawing the map.
    if (tiles_) tiles_->setArrivalHandler(nullptr);
    if (urlTemplate.empty()) {
        tiles_.reset();
    } else {
        tiles_ = TileLoader::create(urlTemplate);
        // Called on the main thread while the loader lives; the map clears it when it goes.
        tiles_->setArrivalHandler([this] { setNeedsDisplay(); });
    }
    setNeedsDisplay();
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
    return MapViewport::fitting(region, bounds().size).region();
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    changeViewport(MapViewport::fitting(region, bounds().size), animated);
}

void MapView::setCenterCoordinate(Coordinate center, bool animated) {
    MapViewport moved = viewport_;
    moved.setCenter(center);
    changeViewport(moved, animated);
}

// The new viewport applies at once even when animated is true; the flag only delays the did-change
// call. The delegate hears will-change while viewport_ still holds the old region, and did-change
// after the views have been placed.
void MapView::changeViewport(const MapViewport& viewport, bool animated) {
    auto delegate = delegate_.lock();
    if (delegate) delegate->mapViewRegionWillChangeAnimated(*this, animated);
    viewport_ = viewport;
    placeAllViews();
    setNeedsDisplay();
    if (!animated) {
        if (delegate) delegate->mapViewRegionDidChangeAnimated(*this, false);
        return;
    }
    std::weak_ptr<MapView> weakSelf = self();
    // The weak pointer keeps a pending call from prolonging the map's life. The delegate is looked
    // up afresh, since it may have been replaced or destroyed during the delay.
    core::dispatchMainAfter(kAnimationDuration, [weakSelf] {
        auto map = weakSelf.lock();
        if (!map) return;
        if (auto later = map->delegate_.lock()) later->mapViewRegionDidChangeAnimated(*map, true);
    });
}

gfx::Point MapView::convertCoordinate(Coordinate coordinate, const ui::View* toView) const {
    // The viewport works in this view's own coordinates, hence the extra conversion to or from the
    // other view here and in the reverse method.
    return convertPointToView(viewport_.pointForCoordinate(coordinate), toView);
}

Coordinate MapView::convertPointToCoordinate(gfx::Point point, const ui::View* fromView) const {
    return viewport_.coordinateForPoint(convertPointFromView(point, fromView));
}

void MapView::setShowsUserLocation(bool shows) {
    if (shows == showsUserLocation_) return;
    showsUserLocation_ = shows;
    if (shows) {
        userLocation_->setUpdating(true);
        // The manager holds its delegate weakly, so tracker_ is what keeps the tracker alive.
        // Provider, delegate and marker view are all in place before updates start, so that the
        // first fix finds a view to move.
        tracker_ = std::make_shared<UserTracker>(self());
        locationManager_ = LocationManager::create();
        if (locationProvider_) locationManager_->setProvider(locationProvider_);
        locationManager_->setDelegate(tracker_);
        auto view = makeView(userLocation_);
        locationManager_->startUpdatingLocation();
        if (auto delegate = delegate_.lock()) delegate->mapViewDidAddAnnotationViews(*this, {view});
        return;
    }
    locationManager_->stopUpdatingLocation();
    locationManager_.reset();
    tracker_.reset();
    userLocation_->setUpdating(false);
    userLocation_->setLocation(std::nullopt);
    // Has to come before the view leaves views_, because deselectAnnotation() looks the view up
    // there to unselect it and to tell the delegate.
    if (selected_ == userLocation_) deselectAnnotation(userLocation_, false);
    if (auto found = views_.find(userLocation_.get()); found != views_.end()) {
        found->second->removeFromSuperview();
        views_.erase(found);
    }
}

void MapView::setLocationProvider(std::shared_ptr<LocationProvider> provider) {
    locationProvider_ = std::move(provider);
    if (locationManager_) locationManager_->setProvider(locationProvider_);
}

bool MapView::isUserLocationVisible() const {
    if (!showsUserLocation_ || !userLocation_->coordinate().isValid()) return false;
    auto point = viewport_.pointForCoordinate(userLocation_->coordinate());
    return point.x >= 0 && point.y >= 0 && point.x <= bounds().size.width && point.y <= bounds().size.height;
}

void MapView::userLocationUpdated(const Location& location) {
    userLocation_->setLocation(location);
    if (auto view = viewForAnnotation(userLocation_)) placeView(*view);
    if (auto delegate = delegate_.lock()) delegate->mapViewDidUpdateUserLocation(*this, *userLocation_);
}

void MapView::userLocationFailed(const core::Error& error) {
    if (auto delegate = delegate_.lock()) delegate->mapViewDidFailToLocateUserWithError(*this, error);
}

std::vector<std::shared_ptr<Annotation>> MapView::annotations() const {
    auto all = annotations_;
    // The user's marker is never stored in annotations_; it is added to this copy only, which is
    // why adding and removing skip it explicitly.
    if (showsUserLocation_) all.push_back(userLocation_);
    return all;
}

void MapView::addAnnotation(const std::shared_ptr<Annotation>& annotation) { addAnnotations({annotation}); }

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    std::vector<std::shared_ptr<AnnotationView>> added;
    for (const auto& annotation : annotations) {
        // makeView() enters each annotation in views_ right away, so a duplicate within the same
        // batch is skipped just like one added earlier. The delegate then gets a single call for
        // the whole batch, or none if nothing was new.
        if (!annotation || annotation == userLocation_ || views_.count(annotation.get())) continue;
        annotations_.push_back(annotation);
        added.push_back(makeView(annotation));
    }
    if (added.empty()) return;
    if (auto delegate = delegate_.lock()) delegate->mapViewDidAddAnnotationViews(*this, added);
}

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& annotation) {
    std::shared_ptr<AnnotationView> view;
    // The delegate may supply its own view, perhaps one it dequeued; null selects the built-in
    // marker or pin.
    if (auto delegate = delegate_.lock()) view = delegate->mapViewViewForAnnotation(*this, annotation);
    if (!view) {
        if (annotation == userLocation_) {
            view = std::make_shared<UserLocationView>(annotation);
        } else {
            view = std::make_shared<PinAnnotationView>(annotation, "");
            view->setCanShowCallout(true);
        }
    }
    // A recycled view may still carry state from earlier use, so annotation, map and selection are
    // set whatever the view's source.
    view->setAnnotation(annotation);
    view->setMapView(self());
    view->setSelected(false);
    attachChildren();
    // The user's position lies above every other annotation view.
    auto user = views_.find(userLocation_.get());
    if (annotation != userLocation_ && user != views_.end()) container_->insertSubviewBelow(view, user->second);
    else container_->addSubview(view);
    // The key is a raw pointer and owns nothing: annotations_ or userLocation_ keeps the
    // annotation alive, so an entry must be erased before its annotation is let go.
    views_[annotation.get()] = view;
    placeView(*view);
    return view;
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) { removeAnnotations({annotation}); }

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    for (const auto& annotation : annotations) {
        if (!annotation || annotation == userLocation_) continue;
        auto position = std::find(annotations_.begin(), annotations_.end(), annotation);
        if (position == annotations_.end()) continue;
        // Done while the view is still in views_, so that the callout closes and the delegate
        // hears of the deselection before the view is detached.
        if (selected_ == annotation) deselectAnnotation(annotation, false);
        annotations_.erase(position);
        auto found = views_.find(annotation.get());
        if (found == views_.end()) continue;
        auto view = found->second;
        views_.erase(found);
        view->removeFromSuperview();
        view->setAnnotation(nullptr);
        auto& queue = reusable_[view->reuseIdentifier()];
        // Views without an identifier cannot be asked for again and are dropped, as are those
        // beyond the queue's limit.
        if (!view->reuseIdentifier().empty() && queue.size() < kMaxReusableViews) queue.push_back(view);
    }
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const std::shared_ptr<Annotation>& annotation) const {
    auto found = views_.find(annotation.get());
    return found == views_.end() ? nullptr : found->second;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
    auto found = reusable_.find(identifier);
    if (found == reusable_.end() || found->second.empty()) return nullptr;
    // Taken off the queue before it is handed out, so one view cannot end up serving two
    // annotations.
    auto view = found->second.back();
    found->second.pop_back();
    view->prepareForReuse();
    return view;
}

void MapView::placeView(AnnotationView& view) const {
    const auto& annotation = view.annotation();
    // An annotation without a valid coordinate keeps its view, only hidden; the next placement
    // with a valid coordinate shows it again.
    if (!annotation || !annotation->coordinate().isValid()) {
        view.setHidden(true);
        return;
    }
    auto point = viewport_.pointForCoordinate(annotation->coordinate());
    view.setCenter({point.x + view.centerOffset().x, point.y + view.centerOffset().y});
    view.setHidden(false);
}

// The callout comes last because its position is derived from the frame of the selected view,
// which the loop may just have moved.
void MapView::placeAllViews() {
    for (const auto& [annotation, view] : views_) placeView(*view);
    placeCallout();
}

std::vector<std::shared_ptr<Annotation>> MapView::selectedAnnotations() const {
    if (!selected_) return {};
    return {selected_};
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool) {
    if (!annotation || annotation == selected_) return;
    // The old selection is cleared before the new view is looked up, so choosing an annotation
    // that has no view leaves nothing selected.
    if (selected_) deselectAnnotation(selected_, false);
    auto view = viewForAnnotation(annotation);
    if (!view) return;
    // Set before showCallout(), since placeCallout() does nothing while selected_ is null.
    selected_ = annotation;
    view->setSelected(true);
    if (view->canShowCallout() && !annotation->title().empty()) showCallout(*view);
    if (auto delegate = delegate_.lock()) delegate->mapViewDidSelectAnnotationView(*this, *view);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& which, bool) {
    auto annotation = which;  // may refer to selected_ itself
    if (!annotation || annotation != selected_) return;
    selected_.reset();
    callout_->setHidden(true);
    callout_->setContent({}, {}, nullptr, nullptr);
    auto view = viewForAnnotation(annotation);
    if (!view) return;
    view->setSelected(false);
    if (auto delegate = delegate_.lock()) delegate->mapViewDidDeselectAnnotationView(*this, *view);
}

void MapView::showCallout(AnnotationView& view) {
    std::weak_ptr<MapView> weakSelf = self();
    // Looked up again to get an owning pointer from the reference. The action holds map and view
    // weakly, so a control kept elsewhere does not keep either alive.
    std::weak_ptr<AnnotationView> weakView = viewForAnnotation(view.annotation());
    for (const auto& accessory : {view.leftCalloutAccessoryView(), view.rightCalloutAccessoryView()}) {
        auto control = std::dynamic_pointer_cast<ui::Control>(accessory);
        if (!control) continue;
        // Showing the callout again would otherwise add a second action and report each tap twice.
        // This also removes actions that others put on the accessory control.
        control->removeAllActions();
        control->addAction(ui::TouchUpInside, [weakSelf, weakView](ui::Control& sender) {
            auto map = weakSelf.lock();
            auto annotationView = weakView.lock();
            if (!map || !annotationView) return;
            if (auto delegate = map->delegate_.lock()) {
                delegate->mapViewAnnotationViewCalloutAccessoryControlTapped(*map, *annotationView, sender);
            }
        });
    }
    callout_->setContent(view.annotation()->title(), view.annotation()->subtitle(), view.leftCalloutAccessoryView(),
                         view.rightCalloutAccessoryView());
    // Must precede placeCallout(), which returns early for a hidden callout.
    callout_->setHidden(false);
    bringSubviewToFront(callout_);
    placeCallout();
}

void MapView::placeCallout() {
    if (!selected_ || callout_->isHidden()) return;
    auto view = viewForAnnotation(selected_);
    if (!view || view->isHidden()) {
        callout_->setHidden(true);
        return;
    }
    gfx::Rect frame = view->frame();
    // The anchor is the middle of the view's top edge, shifted by its callout offset: a frame at
    // (100, 50) that is 20 wide gives (110, 50) with no offset.
    callout_->placeAt({frame.origin.x + frame.size.width / 2 + view->calloutOffset().x,
                       frame.origin.y + view->calloutOffset().y});
}

void MapView::zoomBy(double scale, gfx::Point anchor) {
    MapViewport zoomed = viewport_;
    zoomed.zoomBy(scale, anchor);
    changeViewport(zoomed, false);
}

void MapView::layoutSubviews() {
    attachChildren();
    auto size = bounds().size;
    container_->setFrame(gfx::Rect(0, 0, size.width, size.height));
    // The viewport needs the new size before the views are placed, or they would be positioned for
    // the old bounds.
    viewport_.setSize(size);
    placeAllViews();
}

void MapView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    context.setFillColor(paletteFor(mapType_).land);
    context.fillRect(rect);
    // The grid stands in until at least one tile could be drawn; a single tile is enough to leave
    // it out, and gaps then show the land colour.
    if (!tiles_ || !drawTiles(context)) drawGraticule(context);
}

bool MapView::drawTiles(gfx::Context& context) {
    // Tiles exist for whole levels only, so the nearest one is used and scaled: zoom 2.4 takes
    // level 2, whose 4 by 4 tiles are stretched to fill the world size at 2.4.
    const int level = std::clamp(static_cast<int>(std::lround(viewport_.zoom())), 0, 19);
    const int count = 1 << level;
    const double world = viewport_.worldSize();
    const double tileSize = world / count;
    const auto size = bounds().size;
    // Position of the view's top left corner in the scaled world. It can be negative, which is why
    // the column and row numbers are found with floor and not by truncation.
    const double originX = MapViewport::projectLongitude(viewport_.center().longitude) * world - size.width / 2;
    const double originY = MapViewport::projectLatitude(viewport_.center().latitude) * world - size.height / 2;
    bool drewAny = false;
    const int firstColumn = static_cast<int>(std::floor(originX / tileSize));
    const int lastColumn = static_cast<int>(std::floor((originX + size.width) / tileSize));
    // Rows are clamped, as the world does not repeat to the north or south; columns are left
    // unclamped and wrapped below.
    const int firstRow = std::max(0, static_cast<int>(std::floor(originY / tileSize)));
    const int lastRow = std::min(count - 1, static_cast<int>(std::floor((originY + size.height) / tileSize)));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // The % operator keeps the sign of its left side, so count is added before the second
            // one. With 4 columns, -1 becomes 3 and 5 becomes 1. The unwrapped column still
            // decides where the tile is drawn.
            int wrapped = ((column % count) + count) % count;
            auto image = tiles_->tile({level, wrapped, row});
            // A tile that is not there yet is skipped; the loader's arrival handler asks for
            // another redraw.
            if (!image) continue;
            context.drawImage(*image, gfx::Rect(column * tileSize - originX, row * tileSize - originY, tileSize, tileSize));
            drewAny = true;
        }
    }
    return drewAny;
}

void MapView::drawGraticule(gfx::Context& context) {
    const auto size = bounds().size;
    const auto topLeft = viewport_.coordinateForPoint({0, 0});
    const auto bottomRight = viewport_.coordinateForPoint({size.width, size.height});
    const auto region = viewport_.region();
    // The smaller span decides, so the step suits both directions: 40 degrees by 20 gives 20 / 5 =
    // 4 and a step of 5.
    const double step = gridStep(std::min(region.span.longitudeDelta, std::max(region.span.latitudeDelta, 1e-9)));
    context.setStrokeColor(paletteFor(mapType_).grid);
    context.setLineWidth(1);
    context.beginPath();
    // Meridians: walk the visible longitudes, unwrapped from the left edge.
    double west = topLeft.longitude;
    double east = west + region.span.longitudeDelta;
    // Starts at the first multiple of the step at or east of the left edge, 15 for a west of 12
    // and a step of 5, so lines stay on round degrees while the map pans. The value may run past
    // 180.
    for (double longitude = std::ceil(west / step) * step; longitude <= east; longitude += step) {
        double x = viewport_.pointForCoordinate({0, longitude}).x;
        context.moveTo({x, 0});
        context.lineTo({x, size.height});
    }
    for (double latitude = std::ceil(bottomRight.latitude / step) * step; latitude <= topLeft.latitude; latitude += step) {
        double y = viewport_.pointForCoordinate({latitude, 0}).y;
        context.moveTo({0, y});
        context.lineTo({size.width, y});
    }
    context.strokePath();
}

void MapView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
    if (touches.empty()) return;
    lastTouch_ = touches.front()->locationInView(this);
    dragged_ = false;
}

void MapView::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
    if (touches.empty() || !lastTouch_) return;
    auto point = touches.front()->locationInView(this);
    double dx = point.x - lastTouch_->x, dy = point.y - lastTouch_->y;
    if (!dragged_) {
        // lastTouch_ stays at the starting point until the slop is exceeded, so slow movement adds
        // up. A move of (2, 2) is about 2.8 and is ignored; (3, 0) starts the drag, and the whole
        // distance is then panned.
        if (std::hypot(dx, dy) < kDragSlop) return;
        dragged_ = true;
        if (auto delegate = delegate_.lock()) delegate->mapViewRegionWillChangeAnimated(*this, false);
    }
    viewport_.panBy(dx, dy);
    lastTouch_ = point;
    placeAllViews();
    setNeedsDisplay();
}

void MapView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    // Checked before the empty test so that a drag's will-change is answered by a did-change even
    // when no touch is passed. A drag never counts as a tap.
    if (dragged_) {
        dragged_ = false;
        lastTouch_.reset();
        if (auto delegate = delegate_.lock()) delegate->mapViewRegionDidChangeAnimated(*this, false);
        return;
    }
    lastTouch_.reset();
    if (touches.empty()) return;
    if (touches.front()->tapCount() == 2) {
        zoomBy(2, touches.front()->locationInView(this));
    } else if (selected_) {
        deselectAnnotation(selected_, true);
    }
    (void)event;
}

void MapView::touchesCancelled(const ui::TouchSet&, const ui::Event&) {
    lastTouch_.reset();
    // A cancelled drag keeps the region it has reached, and the delegate still gets the did-change
    // that closes its will-change.
    if (dragged_) {
        dragged_ = false;
        if (auto delegate = delegate_.lock()) delegate->mapViewRegionDidChangeAnimated(*this, false);
    }
}

}  // namespace geo
