#pragma once

#include <memory>
#include <string>

#include "core/Value.h"
#include "geo/MapView.h"
#include "geo/MapViewDelegate.h"
#include "geo/ReverseGeocoder.h"
#include "geo/ReverseGeocoderDelegate.h"

// The roadside-assistance map, its own map and geocoder delegate: the user's pin is titled
// as the user's place and shows its coordinates, then the address found for them.
class AIAssistanceMapView : public geo::MapView, public geo::MapViewDelegate, public geo::ReverseGeocoderDelegate {
public:
    static constexpr const char* kMissingPart = "---";

    AIAssistanceMapView();
    explicit AIAssistanceMapView(const gfx::Rect& frame);
    ~AIAssistanceMapView() override;

    std::string className() const override { return "AIAssistanceMapView"; }
    void awakeFromInterface() override;
    // What awakeFromInterface does, for a map made in code.
    void becomeOwnDelegate();

    const std::shared_ptr<geo::ReverseGeocoder>& reverseGeocoder() const { return reverseGeocoder_; }
    // Where the look-ups go; the geocoder's default otherwise.
    void setGeocodingProvider(std::shared_ptr<geo::ReverseGeocodingProvider> provider) { geocodingProvider_ = std::move(provider); }

    // The pin's subtitle: the address line, ZIP and city ("---" for each one missing) and
    // the coordinates, in the format of "AIAssistanceMapLatLongKey".
    static std::string subtitle(const std::string& addressLine, const std::string& zip, const std::string& city,
                                geo::Coordinate coordinate);
    // From an address dictionary: its first formatted line, "ZIP", and "City" or else
    // "SubAdministrativeArea".
    static std::string subtitleForAddress(const core::Value::Dictionary& address, geo::Coordinate coordinate);

    std::shared_ptr<geo::AnnotationView> mapViewViewForAnnotation(geo::MapView& map,
                                                                  const std::shared_ptr<geo::Annotation>& annotation) override;
    void mapViewDidUpdateUserLocation(geo::MapView& map, geo::UserLocation& user) override;
    // Titles the user's pin, gives it the coordinates, pans to the user and looks the address up.
    void labelUserPin();
    void reverseGeocoderDidFindPlacemark(geo::ReverseGeocoder& geocoder, const geo::Placemark& placemark) override;
    void reverseGeocoderDidFailWithError(geo::ReverseGeocoder& geocoder, const core::Error& error) override;

private:
    void stopGeocoder();

    std::shared_ptr<geo::ReverseGeocoder> reverseGeocoder_;
    std::shared_ptr<geo::ReverseGeocodingProvider> geocodingProvider_;
    bool pinLabelled_ = false;
};
