/*
 * Labels the user's pin on the map in two stages. When the map asks for the pin's view or reports
 * a position, the pin gets a title and a subtitle holding only coordinates, the map pans to the
 * user and a reverse look-up starts. A found placemark then replaces the subtitle with one that
 * has the address too. The object is the delegate of both the map and the geocoder, so nothing
 * happens until becomeOwnDelegate has run.
 */
#include "assistance/AIAssistanceMapView.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "currency-and-locations/MKMapViewExtension.h"
#include "geo/UserLocation.h"

namespace {

// Gives an empty string both for an absent key and for a value that is not text, so callers have
// one case to test.
std::string textOr(const core::Value::Dictionary& address, const char* key) {
    auto found = address.find(key);
    if (found == address.end()) return {};
    const std::string* text = found->second.asString();
    return text ? *text : std::string();
}

std::string orMissing(const std::string& text) { return text.empty() ? AIAssistanceMapView::kMissingPart : text; }

}  // namespace

AIAssistanceMapView::AIAssistanceMapView() : AIAssistanceMapView(gfx::Rect(0, 0, 320, 266)) {}

AIAssistanceMapView::AIAssistanceMapView(const gfx::Rect& frame) : geo::MapView(frame) {}

AIAssistanceMapView::~AIAssistanceMapView() { stopGeocoder(); }

void AIAssistanceMapView::awakeFromInterface() {
    geo::MapView::awakeFromInterface();
    becomeOwnDelegate();
}

void AIAssistanceMapView::becomeOwnDelegate() { setDelegate(std::dynamic_pointer_cast<geo::MapViewDelegate>(sharedView())); }

std::string AIAssistanceMapView::subtitle(const std::string& addressLine, const std::string& zip, const std::string& city,
                                          geo::Coordinate coordinate) {
    return core::format(rmLocalizedString("AIAssistanceMapLatLongKey"), orMissing(addressLine), orMissing(zip), orMissing(city),
                        coordinate.latitude, coordinate.longitude);
}

std::string AIAssistanceMapView::subtitleForAddress(const core::Value::Dictionary& address, geo::Coordinate coordinate) {
    // The line stays empty when the array is absent, empty or does not start with text, and
    // subtitle then prints "---" for it.
    std::string line;
    if (auto lines = address.find("FormattedAddressLines"); lines != address.end())
        if (const auto* array = lines->second.asArray(); array && !array->empty())
            if (const std::string* first = array->front().asString()) line = *first;
    std::string city = textOr(address, "City");
    // With no "City" but a "SubAdministrativeArea" of "Asker", the subtitle shows "Asker"; with
    // neither it shows "---".
    if (city.empty()) city = textOr(address, "SubAdministrativeArea");
    return subtitle(line, textOr(address, "ZIP"), city, coordinate);
}

// Harmless to repeat, as it returns when no look-up is held. The delegate is cleared before
// release, so a geocoder still held elsewhere no longer reports here.
void AIAssistanceMapView::stopGeocoder() {
    if (!reverseGeocoder_) return;
    reverseGeocoder_->cancel();
    reverseGeocoder_->setDelegate({});
    reverseGeocoder_.reset();
}

std::shared_ptr<geo::AnnotationView> AIAssistanceMapView::mapViewViewForAnnotation(geo::MapView&,
                                                                                   const std::shared_ptr<geo::Annotation>& annotation) {
    auto user = std::dynamic_pointer_cast<geo::UserLocation>(annotation);
    // Without a location there are no coordinates to show or look up, so labelling is left to the
    // position update.
    if (user && user->location()) labelUserPin();
    return nullptr;
}

void AIAssistanceMapView::mapViewDidUpdateUserLocation(geo::MapView&, geo::UserLocation&) {
    // The pin's view is asked for before the first position is known; it is labelled then.
    if (!pinLabelled_) labelUserPin();
}

void AIAssistanceMapView::labelUserPin() {
    auto user = userLocation();
    // Set before the calls below, so a position update arriving during them does not start the
    // labelling again.
    pinLabelled_ = true;
    const geo::Coordinate coordinate = user->coordinate();
    user->setTitle(rmLocalizedString("AIAssistanceMapYouLocKey"));
    user->setSubtitle(subtitle("", "", "", coordinate));
    if (!MKMapViewExtension::panToUserRegion(*this)) MKMapViewExtension::showLocationServiceNotEnabledAlert();
    // Drops the look-up of an earlier labelling, so that its answer cannot overwrite the subtitle
    // for the new coordinate.
    stopGeocoder();
    reverseGeocoder_ = geo::ReverseGeocoder::create(coordinate, geocodingProvider_);
    reverseGeocoder_->setDelegate(std::dynamic_pointer_cast<geo::ReverseGeocoderDelegate>(sharedView()));
    reverseGeocoder_->start();
}

void AIAssistanceMapView::reverseGeocoderDidFindPlacemark(geo::ReverseGeocoder& geocoder, const geo::Placemark& placemark) {
    // Takes the coordinate that was looked up, not the user's present one, so address and numbers
    // describe the same place.
    userLocation()->setSubtitle(subtitleForAddress(placemark.addressDictionary(), geocoder.coordinate()));
}

// The pin keeps the subtitle from labelUserPin: three times "---" and the coordinates.
void AIAssistanceMapView::reverseGeocoderDidFailWithError(geo::ReverseGeocoder&, const core::Error& error) {
    core::Log::write(core::format("Error = %@", error.description()));
}
