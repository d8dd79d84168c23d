#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geo/AnnotationView.h"
#include "geo/CalloutView.h"
#include "geo/LocationManager.h"
#include "geo/MapViewDelegate.h"
#include "geo/MapViewport.h"
#include "geo/TileLoader.h"
#include "geo/UserLocation.h"
#include "ui/View.h"

namespace geo {

enum class MapType { Standard, Satellite, Hybrid };

// A map: tiles from a tile server when one is set (else a plain background with a grid of
// meridians and parallels), with annotation views in a container above it and the callout
// of the selected annotation above those. Dragging pans; a double tap zooms in.
class MapView : public ui::View {
public:
    static constexpr double kAnimationDuration = 0.3;

    // The template from SOLVRA_TILE_SERVER, empty when unset.
    static std::string tileServerFromEnvironment();

    explicit MapView(const gfx::Rect& frame);
    ~MapView() override;

    std::string className() const override { return "MapView"; }

    std::weak_ptr<MapViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    MapType mapType() const { return mapType_; }
    void setMapType(MapType type);
    // "http://host/{z}/{x}/{y}.png"; empty for no tiles.
    void setTileServer(const std::string& urlTemplate);
    const std::shared_ptr<TileLoader>& tileLoader() const { return tiles_; }

    // Region and centre. An animated change reports did-change after the animation's time.
    CoordinateRegion region() const { return viewport_.region(); }
    void setRegion(const CoordinateRegion& region, bool animated = false);
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    Coordinate centerCoordinate() const { return viewport_.center(); }
    void setCenterCoordinate(Coordinate center, bool animated = false);
    const MapViewport& viewport() const { return viewport_; }

    gfx::Point convertCoordinate(Coordinate coordinate, const ui::View* toView) const;
    Coordinate convertPointToCoordinate(gfx::Point point, const ui::View* fromView) const;

    // The user's own marker, shown while showsUserLocation is on.
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }
    bool isUserLocationVisible() const;
    // Where the user's positions come from (the location manager's default otherwise).
    void setLocationProvider(std::shared_ptr<LocationProvider> provider);

    // Annotations, the user's marker included while it is shown. Removing it is ignored.
    std::vector<std::shared_ptr<Annotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<Annotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    std::shared_ptr<AnnotationView> viewForAnnotation(const std::shared_ptr<Annotation>& annotation) const;
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);
    // The view holding the annotation views, in their drawing order (a subview of the map
    // once the map is shared and has laid out or shown an annotation).
    const std::shared_ptr<ui::View>& annotationContainer() const { return container_; }

    // Selection: one annotation at a time; its callout shows when its view can show one.
    std::vector<std::shared_ptr<Annotation>> selectedAnnotations() const;
    void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
    const std::shared_ptr<CalloutView>& calloutView() const { return callout_; }

    // Zooms by a scale (2 halves the span) around a point of the view: what a pinch does.
    void zoomBy(double scale, gfx::Point anchor);

    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

private:
    class UserTracker;

    std::shared_ptr<MapView> self() const;
    void attachChildren();
    std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<Annotation>& annotation);
    void placeView(AnnotationView& view) const;
    void placeAllViews();
    void placeCallout();
    void changeViewport(const MapViewport& viewport, bool animated);
    void userLocationUpdated(const Location& location);
    void userLocationFailed(const core::Error& error);
    void showCallout(AnnotationView& view);
    void drawBackground(gfx::Context& context, const gfx::Rect& rect);
    bool drawTiles(gfx::Context& context);
    void drawGraticule(gfx::Context& context);

    std::weak_ptr<MapViewDelegate> delegate_;
    MapViewport viewport_;
    MapType mapType_ = MapType::Standard;
    std::shared_ptr<TileLoader> tiles_;
    std::shared_ptr<ui::View> container_;
    std::shared_ptr<CalloutView> callout_;

    std::vector<std::shared_ptr<Annotation>> annotations_;
    std::map<const Annotation*, std::shared_ptr<AnnotationView>> views_;
    std::map<std::string, std::vector<std::shared_ptr<AnnotationView>>> reusable_;
    std::shared_ptr<Annotation> selected_;

    bool showsUserLocation_ = false;
    std::shared_ptr<UserLocation> userLocation_ = std::make_shared<UserLocation>();
    std::shared_ptr<LocationProvider> locationProvider_;
    std::shared_ptr<LocationManager> locationManager_;
    std::shared_ptr<UserTracker> tracker_;

    std::optional<gfx::Point> lastTouch_;
    bool dragged_ = false;
};

}  // namespace geo
