#include "MapAnnotationCSVParser.h"

#include <array>
#include <map>
#include <vector>

#include "AutomatedTellerMachine.h"
#include "Branch.h"
#include "CSVParser.h"
#include "FeedTexts.h"
#include "InStoreBankingOutlet.h"
#include "LocationFeedRow.h"
#include "SolvraProperty.h"
#include "TUVInsurance.h"
#include "core/FileManager.h"
#include "core/UTF8Validation.h"

namespace {

constexpr std::size_t kReadColumns = LocationFeedRow::kReadColumns;
constexpr std::size_t kTypeColumn = LocationFeedRow::kType;

const std::array<std::string, kReadColumns>& columnKeys() {
    static const std::array<std::string, kReadColumns> keys = {
        "",         "NAVN",     "ADRESSE",  "POSTSTED",            "",
        "",         "POSTNR",   "TELEFON",  "",                    "OPENINGHOURS",
        "SERVICES", "SERVICES", "GEOLOC",   "GEOLOC",              "OPENINGHOURS_SUMMER",
        "OPENINGHOURS_HOLIDAY", "VALUTA",   "SUMMERTIME_DURATION",
    };
    return keys;
}

const std::map<std::string, std::string>& placeTypes() {
    static const std::map<std::string, std::string> types = {
        {"Bank,Finance", "Branch"},
        {"Bank", "InStoreBankingOutlet"},
        {"ATM", "AutomatedTellerMachine"},
        {"Real estate", "SolvraProperty"},
        {"Insurance", "TUVInsurance"},
    };
    return types;
}

using Factory = std::shared_ptr<ServiceLocation> (*)(const LocationFeedRow&);

template <typename Kind>
std::shared_ptr<ServiceLocation> make(const LocationFeedRow& row) {
    return std::make_shared<Kind>(row);
}

const std::map<std::string, Factory>& classesByName() {
    static const std::map<std::string, Factory> classes = {
        {"Branch", make<Branch>},
        {"InStoreBankingOutlet", make<InStoreBankingOutlet>},
        {"AutomatedTellerMachine", make<AutomatedTellerMachine>},
        {"SolvraProperty", make<SolvraProperty>},
        {"TUVInsurance", make<TUVInsurance>},
    };
    return classes;
}

// The class of each place type, looked up once per row; the few types are compared one by one.
const std::vector<std::pair<std::string, Factory>>& factoriesByPlaceType() {
    static const std::vector<std::pair<std::string, Factory>> factories = [] {
        std::vector<std::pair<std::string, Factory>> byType;
        for (const auto& [type, className] : placeTypes()) byType.emplace_back(type, classesByName().at(className));
        return byType;
    }();
    return factories;
}

// The record keys in sorted order, each with the columns that feed it, so that a record is
// filled in one pass, every key appended at the end of the map.
struct KeyColumns {
    const std::string* key;
    std::vector<std::size_t> columns;
};

const std::vector<KeyColumns>& keyPlan() {
    static const std::vector<KeyColumns> plan = [] {
        std::map<std::string, std::vector<std::size_t>> columnsByKey;
        for (std::size_t column = 0; column < kReadColumns; ++column) {
            if (!columnKeys()[column].empty()) columnsByKey[columnKeys()[column]].push_back(column);
        }
        std::vector<KeyColumns> sorted;
        for (auto& [key, columns] : columnsByKey) {
            const std::size_t first = columns.front();
            sorted.push_back({&columnKeys()[first], std::move(columns)});
        }
        return sorted;
    }();
    return plan;
}

// The class of a place type, or none for a type the table does not hold.
Factory factoryFor(std::string_view type) {
    for (const auto& [known, factory] : factoriesByPlaceType()) {
        if (known == type) return factory;
    }
    return nullptr;
}

// The class of a row's place type, or none when the row has no type column or its type is not known.
Factory factoryFor(const std::vector<std::string_view>& fields, const CSVParser* parser) {
    if (fields.size() <= kTypeColumn) return nullptr;
    // The known types are plain ASCII, which their bytes spell as they stand.
    if (const Factory factory = factoryFor(fields[kTypeColumn]); factory || !parser) return factory;
    return factoryFor(parser->parseString(fields[kTypeColumn]));
}

}  // namespace

const std::string* MapAnnotationCSVParser::recordKeyForColumn(std::size_t column) {
    if (column >= kReadColumns || columnKeys()[column].empty()) return nullptr;
    return &columnKeys()[column];
}

const std::string* MapAnnotationCSVParser::classNameForPlaceType(const std::string& type) {
    auto found = placeTypes().find(type);
    return found == placeTypes().end() ? nullptr : &found->second;
}

// The file is read once: its bytes decide the encoding and are then cut into rows, and
// only the columns that places read become texts.
MapAnnotationParser::Locations MapAnnotationCSVParser::parseServiceLocations() {
    auto file = core::FileManager::read(filePath());
    if (!file) return {};
    const std::string_view bytes(reinterpret_cast<const char*>(file->data()), file->size());
    CSVParser parser;
    parser.setDelimiter('\t');
    if (core::isValidUtf8(bytes)) {
        parser.setCheckedUTF8Encoding();
    } else {
        parser.setEncoding(CSVParser::kISOLatin1StringEncoding);
    }
    Locations locations;
    const auto texts = std::make_shared<FeedTexts>();
    bool header = true;
    const bool parsed = parser.parseBytes(bytes, [&](const CSVParser::RawRow& raw) {
        if (header) {
            header = false;
            return;
        }
        if (const Factory factory = factoryFor(raw, &parser))
            locations.push_back(factory(LocationFeedRow(raw, &parser, texts)));
    });
    if (!parsed) return {};
    return locations;
}

core::Value::Dictionary MapAnnotationCSVParser::dictionaryForCVSLine(const Row& row) {
    return dictionaryForCVSLine(Row(row));
}

core::Value::Dictionary MapAnnotationCSVParser::dictionaryForCVSLine(Row&& row) {
    core::Value::Dictionary record;
    for (const KeyColumns& entry : keyPlan()) {
        // Columns beyond the row are missing; the row's first column of a key holds it alone.
        std::size_t present = 0;
        while (present < entry.columns.size() && entry.columns[present] < row.size()) ++present;
        if (present == 0) continue;
        if (present == 1) {
            record.emplace_hint(record.end(), *entry.key, std::move(row[entry.columns[0]]));
            continue;
        }
        core::Value::Array list;
        list.reserve(present);
        for (std::size_t i = 0; i < present; ++i) list.emplace_back(std::move(row[entry.columns[i]]));
        record.emplace_hint(record.end(), *entry.key, std::move(list));
    }
    return record;
}

std::shared_ptr<ServiceLocation> MapAnnotationCSVParser::createServiceLocationFromCSVLine(const Row& row) {
    const std::vector<std::string_view> fields(row.begin(), row.end());
    const Factory factory = factoryFor(fields, nullptr);
    return factory ? factory(LocationFeedRow(fields, nullptr)) : nullptr;
}

std::shared_ptr<ServiceLocation> MapAnnotationCSVParser::createServiceLocationFromCSVLine(Row&& row) {
    return createServiceLocationFromCSVLine(static_cast<const Row&>(row));
}

MapAnnotationParser::Locations MapAnnotationCSVParser::extractServiceLocationDataFromCSV(
    const std::vector<Row>& rows) {
    return extractServiceLocationDataFromCSV(std::vector<Row>(rows));
}

MapAnnotationParser::Locations MapAnnotationCSVParser::extractServiceLocationDataFromCSV(std::vector<Row>&& rows) {
    Locations locations;
    locations.reserve(rows.size());
    for (std::size_t index = 1; index < rows.size(); ++index) {
        if (auto location = createServiceLocationFromCSVLine(std::move(rows[index]))) {
            locations.push_back(std::move(location));
        }
    }
    return locations;
}
