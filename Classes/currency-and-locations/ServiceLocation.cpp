/*
 * Builds a place from a record or a feed row and answers what the locator shows about it. Both
 * constructors append each text to a scratch buffer, reshape its tail in place and note its offset
 * and length in a slot; finish() then stores the buffer, and the getters can read texts only after
 * that. Places of one feed share the scratch, and starting a place clears it, so one place must be
 * finished before the next is begun. A text the source lacks leaves its slot absent, which getters
 * report as nullopt, not as empty text.
 */
#include "ServiceLocation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "LegacyOpeningHours.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "LocationFeedRow.h"
#include "LocationRecordValue.h"
#include "OpeningHours.h"
#include "VuzoRed/NSStringExtension.h"
#include "VuzoRed/NSStringRM.h"
#include "WordBytes.h"
#include "core/Trimming.h"

namespace {

using Slot = PlaceTexts::Slot;
// Reshapes the text appended to a buffer from a start on.
using Shape = void (*)(std::string& buffer, std::size_t start);

// Bytes from 0x80 up fail the test whether char is signed or not, so text with a non-ASCII end
// takes the full trim.
bool isVisibleASCII(char c) { return c > ' ' && c < 0x7F; }

// Word by word; a text of a word or more ends with a word that may overlap the one before.
bool hasMarkupOrEntity(std::string_view text) {
    std::uint64_t word;
    // Text shorter than a word cannot fill one load, so it is checked byte by byte.
    if (text.size() < sizeof word) {
        return std::any_of(text.begin(), text.end(), [](char c) { return c == '<' || c == '&'; });
    }
    for (std::size_t i = 0;; i += sizeof word) {
        // The last word is moved back to end with the text. With 13 bytes the words start at 0 and
        // 5, so bytes 5 to 7 are read twice and nothing past the end is read.
        if (i + sizeof word > text.size()) i = text.size() - sizeof word;
        // memcpy allows a load from any address, aligned or not.
        std::memcpy(&word, text.data() + i, sizeof word);
        if (WordBytes::contain(word, '<') || WordBytes::contain(word, '&')) return true;
        if (i + sizeof word == text.size()) return false;
    }
}

// Markup removed, trimmed and entities decoded; a text with neither markup nor entities is
// only trimmed, and stays as it is when there is nothing to trim.
void makePlain(std::string& buffer, std::size_t start) {
    const std::string_view text = std::string_view(buffer).substr(start);
    if (hasMarkupOrEntity(text)) {
        std::string plain =
            NSStringRM::stringByDecodingXMLEntities(NSStringExtension::stringByRemovingMarkup(std::string(text)));
        // The plain text is complete before the buffer is cut, because text is a view of the
        // buffer's own bytes.
        buffer.resize(start);
        buffer += plain;
        return;
    }
    // With a visible ASCII character at both ends there is nothing to trim, which spares the call
    // for ordinary texts.
    if (text.empty() || (isVisibleASCII(text.front()) && isVisibleASCII(text.back()))) return;
    const std::string_view trimmed = core::trimmedWhitespaceAndNewlines(text);
    // Lead and length are taken as numbers while the views still hold; the edits below shift the
    // bytes they point to.
    const auto lead = static_cast<std::size_t>(trimmed.data() - text.data());
    const std::size_t length = trimmed.size();
    if (length == text.size()) return;
    // The tail goes first, while the offsets still fit. With start 10 and "  Oslo " (lead 2,
    // length 4) the buffer is cut to 16 bytes, then loses 2 at position 10 and ends at 14.
    buffer.resize(start + lead + length);
    buffer.erase(start, lead);
}

// Puts back leading zeros up to four characters: "150" becomes "0150". An empty code stays empty
// and does not turn into "0000".
void padZipcode(std::string& buffer, std::size_t start) {
    const std::size_t length = buffer.size() - start;
    if (length > 0 && length < 4) buffer.insert(start, 4 - length, '0');
}

// No text leaves the slot absent, while an empty text is kept with length 0. The shape runs before
// keep(), which measures up to the buffer's end, and it must leave the bytes before start alone,
// as they belong to earlier slots.
void keepText(PlaceTexts& texts, Slot slot, const std::optional<std::string>& text, Shape shape = nullptr) {
    if (!text) return;
    const std::size_t start = texts.buffer().size();
    texts.buffer() += *text;
    if (shape) shape(texts.buffer(), start);
    texts.keep(slot, start);
}

// The row writes straight into the buffer, without a string in between; a missing column leaves
// the slot absent.
void keepText(PlaceTexts& texts, Slot slot, const LocationFeedRow& row, std::size_t column, Shape shape = nullptr) {
    if (!row.has(column)) return;
    const std::size_t start = texts.buffer().size();
    row.appendText(column, texts.buffer());
    if (shape) shape(texts.buffer(), start);
    texts.keep(slot, start);
}

// The list stays nullopt until a part with text arrives, so no comma comes first and a list of
// empty parts counts as no services.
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
    // A value that is not a list is the services text by itself, without the joining below.
    if (list == nullptr) return LocationRecordValue::text(found->second);
    std::optional<std::string> joined;
    for (const core::Value& element : *list) {
        if (auto text = LocationRecordValue::text(element)) appendService(joined, *text);
    }
    return joined;
}

// The type column alone is the services as it stands; with the services column, the two
// are joined without empty parts.
void keepServices(PlaceTexts& texts, const LocationFeedRow& row) {
    if (!row.has(LocationFeedRow::kServices)) {
        keepText(texts, PlaceTexts::kServices, row, LocationFeedRow::kType);
        return;
    }
    std::string& buffer = texts.buffer();
    const std::size_t start = buffer.size();
    row.appendText(LocationFeedRow::kType, buffer);
    const std::size_t typeEnd = buffer.size();
    // The comma is added before it is known whether either side has text, and is taken back below
    // if one is empty.
    buffer += ',';
    row.appendText(LocationFeedRow::kServices, buffer);
    // Only the comma followed the type: "A," goes back to "A". If the type was empty too, the
    // buffer is back at start and the slot stays absent.
    if (buffer.size() == typeEnd + 1) {
        buffer.resize(typeEnd);
        if (typeEnd == start) return;
    } else if (typeEnd == start) {
        // An empty type leaves the comma in front, so ",B" becomes "B".
        buffer.erase(start, 1);
    }
    texts.keep(PlaceTexts::kServices, start);
}

}  // namespace

// Without a feed the place gets a text store of its own. The form of GEOLOC also decides about the
// hours: a dictionary with x and y gives a place without OpeningHours, so its hours text comes
// from legacyOpenTime().
ServiceLocation::ServiceLocation(const Record& record, unsigned extraTexts) : texts_(nullptr) {
    auto geoloc = record.find("GEOLOC");
    const core::Value::Dictionary* point = geoloc == record.end() ? nullptr : geoloc->second.asDictionary();
    if (point != nullptr) {
        coordinate_.latitude = LocationRecordValue::doubleValue(point->count("y") ? &point->at("y") : nullptr);
        coordinate_.longitude = LocationRecordValue::doubleValue(point->count("x") ? &point->at("x") : nullptr);
    } else {
        // A list of latitude and longitude; a single value is no position.
        const core::Value::Array* list = geoloc == record.end() ? nullptr : geoloc->second.asArray();
        if (list != nullptr) {
            // A list with one element sets the latitude only; the longitude keeps its default of
            // 0.
            if (list->size() > 0) coordinate_.latitude = LocationRecordValue::doubleValue(&(*list)[0]);
            if (list->size() > 1) coordinate_.longitude = LocationRecordValue::doubleValue(&(*list)[1]);
        }
        // Reached for every record whose GEOLOC is no dictionary, a missing one included. These
        // hours keep their own copy of the texts and do not depend on texts_.
        openingHours_.emplace(record);
    }
    keepText(texts_, PlaceTexts::kName, LocationRecordValue::text(record, "NAVN"), makePlain);
    keepText(texts_, PlaceTexts::kStreet, LocationRecordValue::text(record, "ADRESSE"), makePlain);
    keepText(texts_, PlaceTexts::kCity, LocationRecordValue::text(record, "POSTSTED"), makePlain);
    keepText(texts_, PlaceTexts::kZipcode, LocationRecordValue::text(record, "POSTNR"), padZipcode);
    keepText(texts_, PlaceTexts::kServices, joinedServices(record));
    // extraTexts is a set of bits; a text that was not asked for leaves its slot absent even when
    // the record has it.
    if (extraTexts & kPhoneText) keepText(texts_, PlaceTexts::kPhone, LocationRecordValue::text(record, "TELEFON"));
    if (extraTexts & kCurrencyText) keepText(texts_, PlaceTexts::kCurrency, LocationRecordValue::text(record, "VALUTA"));
    if (extraTexts & kLegacyHoursText)
        keepText(texts_, PlaceTexts::kLegacyHours, LocationRecordValue::text(record, "AAPNINGSTID"));
    if (extraTexts & kFaxText) keepText(texts_, PlaceTexts::kFax, LocationRecordValue::text(record, "TELEFAX"));
    texts_.finish();
}

// A row's position is its two coordinate columns; one alone is none. The hours view the
// place's texts, so they are made once every text is in.
ServiceLocation::ServiceLocation(const LocationFeedRow& row, unsigned extraTexts) : texts_(row.feedTexts()) {
    keepText(texts_, PlaceTexts::kName, row, LocationFeedRow::kName, makePlain);
    keepText(texts_, PlaceTexts::kStreet, row, LocationFeedRow::kStreet, makePlain);
    keepText(texts_, PlaceTexts::kZipcode, row, LocationFeedRow::kZipcode, padZipcode);
    keepText(texts_, PlaceTexts::kCity, row, LocationFeedRow::kCity, makePlain);
    keepServices(texts_, row);
    if (extraTexts & kPhoneText) keepText(texts_, PlaceTexts::kPhone, row, LocationFeedRow::kPhone);
    if (extraTexts & kCurrencyText) keepText(texts_, PlaceTexts::kCurrency, row, LocationFeedRow::kCurrency);
    // The hours columns are kept unshaped, since OpeningHours splits the raw strings itself when a
    // summary is built.
    keepText(texts_, PlaceTexts::kHours, row, LocationFeedRow::kHours);
    keepText(texts_, PlaceTexts::kSummerHours, row, LocationFeedRow::kSummerHours);
    keepText(texts_, PlaceTexts::kHolidayHours, row, LocationFeedRow::kHolidayHours);
    keepText(texts_, PlaceTexts::kSummerPeriod, row, LocationFeedRow::kSummerPeriod);
    texts_.finish();
    // A missing column and an empty one look the same to the hours. The views stay valid for the
    // hours' whole life because texts_ is declared before openingHours_ and so is destroyed after
    // it.
    openingHours_.emplace(texts_.textOrEmpty(PlaceTexts::kHours), texts_.textOrEmpty(PlaceTexts::kSummerHours),
                          texts_.textOrEmpty(PlaceTexts::kHolidayHours), texts_.textOrEmpty(PlaceTexts::kSummerPeriod));
    if (row.has(LocationFeedRow::kLongitude)) {
        // One scratch string serves both columns, as each view is turned into a number before the
        // next call may overwrite it.
        std::string scratch;
        coordinate_.latitude = LocationRecordValue::doubleFromText(row.textView(LocationFeedRow::kLatitude, scratch));
        coordinate_.longitude =
            LocationRecordValue::doubleFromText(row.textView(LocationFeedRow::kLongitude, scratch));
    }
}

ServiceLocation::~ServiceLocation() = default;

// className() is virtual, so a kind that overrides only that still gets its own name here.
std::string ServiceLocation::typeName() const {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MapDetailTitleUnsupported") + ": " +
           className();
}

std::string ServiceLocation::address() const { return std::string(streetname().value_or("")); }

// The space is always added: "0150" and "Oslo" give "0150 Oslo", and a place with neither gives a
// single space.
std::string ServiceLocation::postAddress() const {
    std::string text(zipcode().value_or(""));
    text += ' ';
    text += city().value_or("");
    return text;
}

std::optional<std::string> ServiceLocation::openingHoursText() const {
    // What counts is whether the hours object exists, not whether it has text: empty hours give
    // nullopt and do not fall back. After removeOpeningHours() the legacy text is used.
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
    // The date is read once, so all entries are tested against the same moment. Empty entries are
    // skipped, and where periods overlap the earlier entry in the list wins.
    const core::Date today = core::Date::now();
    for (const auto& entry : *list) {
        if (entry && entry->isValidForDate(today)) return entry->summary();
    }
    return std::nullopt;
}

std::string ServiceLocation::description() const {
    gfx::Color color = ServiceLocationColor();
    char components[96];
    // snprintf never writes past the array and always ends the text.
    std::snprintf(components, sizeof components, "R: %f G: %f B: %f", color.r(), color.g(), color.b());
    auto orNull = [](const std::optional<std::string>& text) { return text.value_or("(null)"); };
    // Describing a place is not free of effects: it reads the hours' summary, which builds and
    // caches it if that has not happened yet.
    return "ServiceLocation: <name = '" + orNull(copied(name())) + "', title = '" + orNull(title()) +
           "', typeName = '" + typeName() + "', color = '" + components + "', services = '" + orNull(copied(services())) +
           "', phoneNumber = '" + orNull(phoneNumber()) + "', openingHoursText = '" + orNull(openingHoursText()) +
           "', openingHours = '" + (openingHours_ ? openingHours_->description() : std::string("(null)")) + "'>";
}
