/*
 * Builds display lines and a keyed dictionary from an address's separate fields. Both go through
 * joined() and leave out empty parts, and the dictionary takes its array of lines from
 * formattedAddressLines(), so the two forms agree.
 */
#include "geo/Placemark.h"

namespace geo {

namespace {

// Puts a space in only when both parts have text: "Street" and "12" give "Street 12", while an
// empty first part gives just "12".
std::string joined(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + " " + second;
}

}  // namespace

std::vector<std::string> Placemark::formattedAddressLines() const {
    std::vector<std::string> lines;
    for (const auto& line : {joined(thoroughfare, subThoroughfare), joined(postalCode, locality), country}) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

core::Value::Dictionary Placemark::addressDictionary() const {
    core::Value::Dictionary dictionary;
    auto put = [&](const char* key, const std::string& value) {
        if (!value.empty()) dictionary[key] = core::Value(value);
    };
    put("Street", joined(thoroughfare, subThoroughfare));
    put("Thoroughfare", thoroughfare);
    put("SubThoroughfare", subThoroughfare);
    put("ZIP", postalCode);
    put("City", locality);
    put("SubAdministrativeArea", subAdministrativeArea);
    put("State", administrativeArea);
    put("Country", country);
    put("CountryCode", countryCode);
    core::Value::Array lines;
    for (const auto& line : formattedAddressLines()) lines.emplace_back(line);
    // Set without the check in put(), so the key is present even when the array is empty.
    dictionary["FormattedAddressLines"] = core::Value(std::move(lines));
    return dictionary;
}

}  // namespace geo
