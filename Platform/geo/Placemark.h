#pragma once

#include <string>
#include <vector>

#include "core/Value.h"
#include "geo/Coordinate.h"

namespace geo {

// An address found for a coordinate.
struct Placemark {
    Coordinate coordinate;
    std::string thoroughfare;     // the street
    std::string subThoroughfare;  // the house number
    std::string postalCode;
    std::string locality;               // the city, town or village
    std::string subAdministrativeArea;  // the municipality or county
    std::string administrativeArea;     // the state or region
    std::string country;
    std::string countryCode;  // ISO 3166 alpha-2, upper case

    // "Street 12", "1234 City", "Country", each only when it has something in it.
    std::vector<std::string> formattedAddressLines() const;
    // The address under the keys "Street", "Thoroughfare", "SubThoroughfare", "ZIP", "City",
    // "SubAdministrativeArea", "State", "Country", "CountryCode" (each only when not empty)
    // and "FormattedAddressLines" (an array).
    core::Value::Dictionary addressDictionary() const;

    bool operator==(const Placemark&) const = default;
};

}  // namespace geo
