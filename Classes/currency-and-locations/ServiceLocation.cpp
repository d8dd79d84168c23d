#include "ServiceLocation.h"

#include <algorithm>
#include <cstdio>

#include "LegacyOpeningHours.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "LocationFeedRow.h"
#include "LocationRecordValue.h"
#include "OpeningHours.h"
#include "VuzoRed/NSStringExtension.h"
#include "VuzoRed/NSStringRM.h"
#include "core/Trimming.h"

namespace {

bool isVisibleASCII(char c) { return c > ' ' && c < 0x7F; }

bool hasMarkupOrEntity(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '<' || c == '&'; });
}

// Markup removed, trimmed and entities decoded; a text with neither markup nor entities is
// only trimmed, and stays as it is when there is nothing to trim.
std::optional<std::string> plainText(std::optional<std::string> text) {
    if (!text) return std::nullopt;
    if (!hasMarkupOrEntity(*text)) {
        if (text->empty() || (isVisibleASCII(text->front()) && isVisibleASCII(text->back()))) return text;
        const std::string_view trimmed = core::trimmedWhitespaceAndNewlines(*text);
        if (trimmed.size() == text->size()) return text;
        return std::string(trimmed);
    }
    return NSStringRM::stringByDecodingXMLEntities(NSStringExtension::stringByRemovingMarkup(*text));
}

std::optional<std::string> paddedZipcode(std::optional<std::string> zipcode) {
    if (zipcode && !zipcode->empty() && zipcode->size() < 4) zipcode->insert(0, 4 - zipcode->size(), '0');
    return zipcode;
}

void appendService(std::optional<std::string>& joined, std::string_view text) {
    if (text.empty()) return;
    if (joined) {
        *joined += ',';
        *joined += text;
    } else {
        joined = std::string(text);
    }
}

std::optional<std::string> joinedServices(const ServiceLocation::Record& record) {
    auto found = record.find("SERVICES");
    if (found == record.end()) return std::nullopt;
    const core::Value::Array* list = found->second.asArray();
    if (list == nullptr) return LocationRecordValue::text(found->second);
    std::optional<std::string> joined;
    for (const core::Value& element : *list) {
        if (auto text = LocationRecordValue::text(element)) appendService(joined, *text);
    }
    return joined;
}

// The type column alone is the services as it stands; with the services column, the two
// are joined without empty parts.
std::optional<std::string> joinedServices(const LocationFeedRow& row) {
    if (!row.has(LocationFeedRow::kServices)) return row.textIfPresent(LocationFeedRow::kType);
    std::string type = row.text(LocationFeedRow::kType);
    std::string more = row.text(LocationFeedRow::kServices);
    if (more.empty()) return type.empty() ? std::nullopt : std::optional<std::string>(std::move(type));
    if (type.empty()) return more;
    type.reserve(type.size() + 1 + more.size());
    type.append(1, ',').append(more);
    return type;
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
    name_ = plainText(LocationRecordValue::text(record, "NAVN"));
    streetname_ = plainText(LocationRecordValue::text(record, "ADRESSE"));
    city_ = plainText(LocationRecordValue::text(record, "POSTSTED"));
    zipcode_ = paddedZipcode(LocationRecordValue::text(record, "POSTNR"));
    services_ = joinedServices(record);
}

// A row's position is its two coordinate columns; one alone is none.
ServiceLocation::ServiceLocation(const LocationFeedRow& row)
    : name_(plainText(row.textIfPresent(LocationFeedRow::kName))),
      streetname_(plainText(row.textIfPresent(LocationFeedRow::kStreet))),
      zipcode_(paddedZipcode(row.textIfPresent(LocationFeedRow::kZipcode))),
      city_(plainText(row.textIfPresent(LocationFeedRow::kCity))),
      services_(joinedServices(row)),
      openingHours_(std::make_shared<OpeningHours>(row)) {
    if (row.has(LocationFeedRow::kLongitude)) {
        coordinate_.latitude = LocationRecordValue::doubleFromText(row.text(LocationFeedRow::kLatitude));
        coordinate_.longitude = LocationRecordValue::doubleFromText(row.text(LocationFeedRow::kLongitude));
    }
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
