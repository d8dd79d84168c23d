/*
 * Moves a map to its user after checking that the position is known, and shows localised alerts
 * when it cannot. Both pan methods return false without moving anything when there is no user
 * annotation or its coordinate is the invalid marker, so a caller can tell that case from a
 * handled one.
 */
#include "MKMapViewExtension.h"

#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "ui/AlertView.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    // The arguments are localisation keys, not finished texts. With an empty delegate and no
    // further buttons, closing the alert reports to nobody.
    auto alert = std::make_shared<ui::AlertView>(localized(title), localized(message),
                                                 std::weak_ptr<ui::AlertViewDelegate>(), localized(button),
                                                 std::vector<std::string>{});
    alert->show();
}

bool hasKnownUserPosition(const geo::MapView& map) {
    const auto& user = map.userLocation();
    if (!user) return false;
    auto coordinate = user->coordinate();
    return coordinate.latitude != geo::kInvalidCoordinate.latitude &&
           coordinate.longitude != geo::kInvalidCoordinate.longitude;
}

}  // namespace

bool MKMapViewExtension::panToUserRegion(geo::MapView& map) {
    const auto& user = map.userLocation();
    if (!user) return false;
    auto coordinate = user->coordinate();
    if (coordinate.latitude == geo::kInvalidCoordinate.latitude &&
        coordinate.longitude == geo::kInvalidCoordinate.longitude)
        return false;
    const auto& location = user->location();
    // The centre comes from location(), not from the coordinate() tested above, so a user with a
    // valid coordinate but no location object ends at the alert.
    if (location && location->coordinate.latitude != 0 && location->coordinate.longitude != 0) {
        geo::CoordinateRegion region = map.region();
        region.center = location->coordinate;
        region.span = {kUserRegionSpan, kUserRegionSpan};
        map.setRegion(map.regionThatFits(region), true);
        return true;
    }
    showAlert("noLocationFoundKey", "noLocationFoundText", "noUserLocationFoundButton");
    return true;
}

bool MKMapViewExtension::panToUserCenter(geo::MapView& map) {
    if (!hasKnownUserPosition(map)) return false;
    map.setCenterCoordinate(map.userLocation()->coordinate(), true);
    return true;
}

void MKMapViewExtension::showLocationServiceNotEnabledAlert() {
    showAlert("LocationNotEnabledTitle", "LocationNotEnabledMessage", "LocationNotEnabledDone");
}
