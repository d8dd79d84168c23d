/*
 * Creates and queries office records in the store, orders offices by distance from the user, and
 * keeps the map's region and type in the user defaults. Inserting and fetching each go through one
 * helper that registers the entity classes first. Sorting is the only operation that uses instance
 * state: it remembers the user's coordinate, which the distance calculation then reads.
 */
#include "BizOffice.h"

#include <algorithm>

#include "VuzoRed/APCoreData.h"
#include "core/UserDefaults.h"

namespace {

// Gives nullptr without a context or when the created object is not of the requested kind. The new
// office is not saved here.
template <typename Kind>
std::shared_ptr<Kind> insertOffice() {
    APOffice::registerEntityClasses();
    auto context = APCoreData::sharedInstance()->managedObjectContext();
    if (!context) return nullptr;
    return std::dynamic_pointer_cast<Kind>(context->insertNewObject(Kind::kEntityName));
}

// Sorts ascending by the key. A failed search gives an empty list, the same as no match.
BizOffice::Offices fetchOffices(const std::optional<store::Predicate>& predicate, const std::string& sortKey) {
    APOffice::registerEntityClasses();
    auto context = APCoreData::sharedInstance()->managedObjectContext();
    auto objects = APCoreData::searchObjectsInContext(APOffice::kEntityName, predicate, sortKey, true, context);
    BizOffice::Offices offices;
    if (!objects) return offices;
    for (const auto& object : *objects) {
        if (auto office = std::dynamic_pointer_cast<APOffice>(object)) offices.push_back(std::move(office));
    }
    return offices;
}

// Passing through float drops the extra digits of a double: a stored 0.1 comes back as about
// 0.1000000015. Compare regions with a tolerance, not for equality.
double savedFloat(const char* key) {
    return static_cast<float>(core::UserDefaults::standard()->doubleForKey(key));
}

void saveFloat(double value, const char* key) {
    core::UserDefaults::standard()->setDouble(static_cast<float>(value), key);
}

}  // namespace

geo::CoordinateRegion BizOffice::mapViewRegion() {
    geo::CoordinateRegion region;
    region.center = {savedFloat(kRegionLatitudeKey), savedFloat(kRegionLongitudeKey)};
    region.span = {savedFloat(kRegionLatitudeDeltaKey), savedFloat(kRegionLongitudeDeltaKey)};
    return region;
}

void BizOffice::saveMapViewRegion(const geo::CoordinateRegion& region) {
    saveFloat(region.center.latitude, kRegionLatitudeKey);
    saveFloat(region.center.longitude, kRegionLongitudeKey);
    saveFloat(region.span.latitudeDelta, kRegionLatitudeDeltaKey);
    saveFloat(region.span.longitudeDelta, kRegionLongitudeDeltaKey);
    core::UserDefaults::standard()->synchronize();
}

void BizOffice::saveMapType(int mapType) {
    auto defaults = core::UserDefaults::standard();
    defaults->setInteger(mapType, kMapTypeKey);
    defaults->synchronize();
}

int BizOffice::mapType() { return static_cast<int>(core::UserDefaults::standard()->integerForKey(kMapTypeKey)); }

std::shared_ptr<APBank> BizOffice::bank() { return insertOffice<APBank>(); }

std::shared_ptr<APMiniBank> BizOffice::miniBank() { return insertOffice<APMiniBank>(); }

std::shared_ptr<APPost> BizOffice::post() { return insertOffice<APPost>(); }

BizOffice::Offices BizOffice::officesInDatabase() {
    // Both values must be non-zero, so an office at latitude 0 and longitude 10 is not listed.
    return fetchOffices(store::Predicate::withFormat("latitude != 0 && longitude != 0").take(), "name");
}

BizOffice::Offices BizOffice::officesWithMatchingCoordsAs(const APOffice& office) {
    auto predicate = store::Predicate::withFormat(
        "latitude == %@ AND longitude == %@",
        {core::Value(office.latitude().value_or(0)), core::Value(office.longitude().value_or(0))}).take();
    return fetchOffices(predicate, "");
}

float BizOffice::distanceFromUserLocationToOffice(const APOffice& office) const {
    return APLocation::distanceFromCoordinate(office.coordinate(), userLocationCoordinate_);
}

BizOffice::Offices BizOffice::sortArrayOfOffices(const Offices& offices, APLocation::Coordinate coordinate) {
    // Has to be set before the loop, since distanceFromUserLocationToOffice measures from this
    // member.
    userLocationCoordinate_ = coordinate;
    Offices sorted;
    for (const auto& office : offices) {
        if (!office) continue;
        // Writes to the shared office objects, so the caller's own list sees the new distances
        // too, although its order stays as it was. Null entries are left out of the result.
        office->setDistance(distanceFromUserLocationToOffice(*office));
        sorted.push_back(office);
    }
    // Distances 3, 1, 3 become 1, 3, 3, with the two equal offices in their incoming order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->distance() < b->distance(); });
    return sorted;
}
