/*
 * Turns a feature-collection XML file into places. Every table declares its fields first, as ids
 * with a name and a type, and its features refer to those ids, so tableFromElement resolves the
 * definitions before it builds records. The opening-hours table is read ahead of the places and
 * grouped by key, and branches and cash machines then look up their group. An unreadable or
 * malformed file gives no places, and a missing table simply adds none.
 */
#include "MapAnnotationXMLParser.h"

#include <map>
#include <optional>

#include "AutomatedTellerMachine.h"
#include "Branch.h"
#include "InStoreBankingOutlet.h"
#include "LegacyOpeningHours.h"
#include "LocationRecordValue.h"
#include "SolvraProperty.h"
#include "core/FileManager.h"
#include "xml/Document.h"

namespace {

struct Definition {
    std::string name;
    std::string type;
};

using Definitions = std::map<std::string, Definition>;
using HoursGroups = std::map<std::string, ServiceLocation::LegacyOpeningHoursList>;

// Attribute and geometry definitions share one map, with the type taken from "vt" for AT and from
// "gt" for ST. An AT with id "a1", name "NAVN" and vt "FITYPESTRING" becomes a1 -> {NAVN,
// FITYPESTRING}. When an id repeats, the later one wins, and ST comes after AT.
Definitions definitionsOf(const xml::Node& table) {
    Definitions definitions;
    for (const auto& [element, typeAttribute] : {std::pair{"AT", "vt"}, std::pair{"ST", "gt"}}) {
        for (const xml::Node& node : table.all(element)) {
            auto id = node.attribute("id");
            if (!id) continue;
            definitions[*id] = {node.attribute("name").value_or(""), node.attribute(typeAttribute).value_or("")};
        }
    }
    return definitions;
}

// The digits at the front, kept as written so that "0050" stays a four-digit text.
core::Value wholeNumber(const std::string& text) {
    // For " +0050 kr" start stops at 1 on the sign, the digits run from 2 to 6, and the literal
    // "+0050" loses its plus to become "0050". A minus is kept.
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) ++start;
    std::size_t end = start;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    const std::size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // No digit followed the optional sign, as in "abc" or "-", so the value is 0.
    if (end == digits) return core::Value::number("0");
    std::string literal = text.substr(start, end - start);
    if (literal.front() == '+') literal.erase(0, 1);
    return core::Value::number(literal);
}

std::optional<core::Value> attributeValue(const Definition& definition, const std::string& value) {
    if (definition.type == "FITYPESTRING") return core::Value(value);
    if (definition.type == "FITYPEINT") return wholeNumber(value);
    if (definition.type == "FITYPEFLOAT") {
        // Passing through float rounds the value to single precision: "0.1" is stored as about
        // 0.10000000149. Point coordinates in recordOf keep full double precision.
        return core::Value(static_cast<double>(static_cast<float>(LocationRecordValue::doubleFromText(value))));
    }
    // An unknown type gives no value, and recordOf then leaves the field out of the record.
    return std::nullopt;
}

core::Value::Dictionary recordOf(const xml::Node& feature, const Definitions& definitions) {
    core::Value::Dictionary record;
    for (const xml::Node& attribute : feature.all("A")) {
        auto found = definitions.find(attribute.attribute("idref-to-at").value_or(""));
        if (found == definitions.end()) continue;
        // A missing value attribute is read as empty text, which gives "" for a string field and 0
        // for a number. If a name repeats, the last value stays.
        if (auto value = attributeValue(found->second, attribute.attribute("value").value_or(""))) {
            record[found->second.name] = std::move(*value);
        }
    }
    for (const xml::Node& geometry : feature.all("S")) {
        auto found = definitions.find(geometry.attribute("idref-to-st").value_or(""));
        if (found == definitions.end() || found->second.type != "FITYPEPOINT") continue;
        auto point = geometry.first("PC/P");
        if (!point) continue;
        // A point becomes a nested dictionary with x and y, each 0 when its attribute is missing.
        // Only the first PC/P of a geometry is used.
        record[found->second.name] = core::Value::Dictionary{
            {"x", LocationRecordValue::doubleFromText(point->attribute("x").value_or(""))},
            {"y", LocationRecordValue::doubleFromText(point->attribute("y").value_or(""))},
        };
    }
    return record;
}

std::vector<core::Value::Dictionary> recordsAt(const xml::Document& document, std::string_view path) {
    auto table = document.first(path);
    if (!table) return {};
    return MapAnnotationXMLParser::tableFromElement(*table);
}

// Records with the same TIDKEY collect in one list in document order, so one key can carry several
// opening-hours entries; a record without the key is dropped.
HoursGroups hoursGroupsOf(const xml::Document& document) {
    HoursGroups groups;
    for (const auto& record : recordsAt(document, "/FC/APNINGSTIDER/FT")) {
        auto key = LocationRecordValue::text(record, "TIDKEY");
        if (!key) continue;
        groups[*key].push_back(LegacyOpeningHours::openingHoursFromDictionary(record));
    }
    return groups;
}

std::optional<ServiceLocation::LegacyOpeningHoursList> groupFor(const HoursGroups& groups,
                                                                const core::Value::Dictionary& record) {
    // Both sides of the match pass through LocationRecordValue::text, so a number 12 in one table
    // meets the text "12" in the other, while "012" and "12" stay apart.
    auto key = LocationRecordValue::text(record, "AAPNINGSTID");
    if (!key) return std::nullopt;
    auto found = groups.find(*key);
    if (found == groups.end()) return std::nullopt;
    // Returns a copy, because several places may name the same group.
    return found->second;
}

// The feed's own table gives the hours of its places; they carry no hours record.
template <typename Kind>
std::shared_ptr<Kind> placeFrom(const core::Value::Dictionary& record) {
    auto place = Kind::locationFromDictionary(record);
    place->removeOpeningHours();
    return place;
}

}  // namespace

MapAnnotationParser::Locations MapAnnotationXMLParser::parseServiceLocations() {
    Locations locations;
    if (!core::FileManager::fileExists(filePath())) return locations;
    auto data = core::FileManager::read(filePath());
    if (!data) return locations;
    doParseXMLData(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), locations);
    return locations;
}

void MapAnnotationXMLParser::doParseXMLData(std::string_view data, Locations& locations) {
    auto parsed = xml::Document::parse(data);
    if (!parsed.document) return;
    const xml::Document& document = *parsed.document;
    // Has to precede the place loops, which look their hours up in these groups.
    const HoursGroups groups = hoursGroupsOf(document);
    for (const auto& record : recordsAt(document, "/FC/BANKKONTOR/FT")) {
        auto branch = placeFrom<Branch>(record);
        branch->setOpeningHoursArray(groupFor(groups, record));
        locations.push_back(std::move(branch));
    }
    for (const auto& record : recordsAt(document, "/FC/MINIBANK/FT")) {
        auto machine = placeFrom<AutomatedTellerMachine>(record);
        machine->setOpeningHoursArray(groupFor(groups, record));
        locations.push_back(std::move(machine));
    }
    // In-store outlets and property offices get no lookup in the hours groups, unlike the two
    // kinds above.
    for (const auto& record : recordsAt(document, "/FC/BANKIBUTIKK/FT")) {
        locations.push_back(placeFrom<InStoreBankingOutlet>(record));
    }
    for (const auto& record : recordsAt(document, "/FC/EIENDOMSKONTOR/FT")) {
        locations.push_back(placeFrom<SolvraProperty>(record));
    }
}

std::vector<core::Value::Dictionary> MapAnnotationXMLParser::tableFromElement(const xml::Node& table) {
    // Definitions are built anew for each table, so the same id may stand for different fields in
    // different tables.
    const Definitions definitions = definitionsOf(table);
    std::vector<core::Value::Dictionary> records;
    for (const xml::Node& feature : table.all("F")) records.push_back(recordOf(feature, definitions));
    return records;
}
