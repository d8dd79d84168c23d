#include "ServiceLocation.h"

#include <cstdio>

#include "LegacyOpeningHours.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "LocationRecordValue.h"
#include "OpeningHours.h"
#include "VuzoRed/NSStringExtension.h"
#include "VuzoRed/NSStringRM.h"

namespace {

bool isVisibleASCII(char c) { return c > ' ' && c < 0x7F; }

// Markup removed and entities decoded; a text with neither, and nothing to trim, stays as it is.
std::optional<std::string> plainText(const ServiceLocation::Record& record, const std::string& key) {
    auto text = LocationRecordValue::text(record, key);
    if (!text) return std::nullopt;
    const bool plain = text->find_first_of("<&") == std::string::npos &&
                       (text->empty() || (isVisibleASCII(text->front()) && isVisibleASCII(text->back())));
    if (plain) return text;
    return NSStringRM::stringByDecodingXMLEntities(NSStringExtension::stringByRemovingMarkup(*text));
}

std::optional<std::string> paddedZipcode(std::optional<std::string> zipcode) {
    if (zipcode && !zipcode->empty() && zipcode->size() < 4) zipcode->insert(0, 4 - zipcode->size(), '0');
    return zipcode;
}

std::optional<std::string> joinedServices(const ServiceLocation::Record& record) {
    auto found = record.find("SERVICES");
    if (found == record.end()) return std::nullopt;
    const core::Value::Array* list = found->second.asArray();
    if (list == nullptr) return LocationRecordValue::text(found->second);
    std::optional<std::string> joined;
    for (const core::Value& element : *list) {
        auto text = LocationRecordValue::text(element);
        if (!text || text->empty()) continue;
        joined = joined ? *joined + "," + *text : *text;
    }
    return joined;
}

}  // namespace

ServiceLocation::ServiceLocation(const Record& record) {
    auto geoloc = record.find("GEOLOC");
    const core::Value::Dictionary* point = geoloc == record.end() ? nullptr : geoloc->second.asDictionary();
    if (point != nullptr) {
        coordinate_.latitude = LocationRecordValue::doubleValue(point->count("y") ? &point->at("y") : nullptr);
        coordinate_.longitude = LocationRecordValue::doubleValue(point->count("x") ? &point->at("x") : nullptr);
    } else {
        // A list of latitude and longitude; a single value is no position.
        const core::Value::Array* list = geoloc == record.end() ? nullptr : geoloc->second.asArray();
        if (list != nullptr) {
            if (list->size() > 0) coordinate_.latitude = LocationRecordValue::doubleValue(&(*list)[0]);
            if (list->size() > 1) coordinate_.longitude = LocationRecordValue::doubleValue(&(*list)[1]);
        }
        openingHours_ = std::make_shared<OpeningHours>(record);
    }
    name_ = plainText(record, "NAVN");
    streetname_ = plainText(record, "ADRESSE");
    city_ = plainText(record, "POSTSTED");
    zipcode_ = paddedZipcode(LocationRecordValue::text(record, "POSTNR"));
    services_ = joinedServices(record);
}

ServiceLocation::~ServiceLocation() = default;

std::string ServiceLocation::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleUnsupported") + ": " +
           className();
}

std::string ServiceLocation::address() const { return streetname_.value_or(""); }

std::string ServiceLocation::postAddress() const { return zipcode_.value_or("") + " " + city_.value_or(""); }

std::optional<std::string> ServiceLocation::openingHoursText() const {
    if (openingHours_) return openingHours_->summary();
    return legacyOpenTime();
}

std::optional<core::URL> ServiceLocation::phoneNumberURL() const {
    auto number = phoneNumber();
    if (!number) return std::nullopt;
    std::string digits;
    for (char c : *number) {
        if (c >= '0' && c <= '9') digits.push_back(c);
        if (c == '+' && digits.empty()) digits.push_back(c);
    }
    return core::URL::parse("tel://" + digits);
}

gfx::Color ServiceLocation::ServiceLocationColor() const { return gfx::Color::fromRGB255(102, 102, 102); }

std::optional<std::string> ServiceLocation::summaryValidToday(const std::optional<LegacyOpeningHoursList>& list) {
    if (!list) return std::nullopt;
    const core::Date today = core::Date::now();
    for (const auto& entry : *list) {
        if (entry && entry->isValidForDate(today)) return entry->summary();
    }
    return std::nullopt;
}

std::string ServiceLocation::description() const {
    gfx::Color color = ServiceLocationColor();
    char components[96];
    std::snprintf(components, sizeof components, "R: %f G: %f B: %f", color.r(), color.g(), color.b());
    auto orNull = [](const std::optional<std::string>& text) { return text.value_or("(null)"); };
    return "ServiceLocation: <name = '" + orNull(name_) + "', title = '" + orNull(title()) + "', typeName = '" +
           typeName() + "', color = '" + components + "', services = '" + orNull(services_) +
           "', phoneNumber = '" + orNull(phoneNumber()) + "', openingHoursText = '" + orNull(openingHoursText()) +
           "', openingHours = '" + (openingHours_ ? openingHours_->description() : std::string("(null)")) + "'>";
}
