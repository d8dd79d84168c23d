#include "MapAnnotationCSVParser.h"

#include <array>
#include <map>
#include <vector>

#include "AutomatedTellerMachine.h"
#include "Branch.h"
#include "CSVParser.h"
#include "InStoreBankingOutlet.h"
#include "SolvraProperty.h"
#include "TUVInsurance.h"
#include "core/FileManager.h"
#include "core/UTF8Validation.h"

namespace {

constexpr std::size_t kReadColumns = 18;
constexpr std::size_t kTypeColumn = 10;
// The whole file is read once anyway to find its encoding; large chunks save reads.
constexpr int kChunkBytes = 64 * 1024;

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

using Factory = std::shared_ptr<ServiceLocation> (*)(const core::Value::Dictionary&);

template <typename Kind>
std::shared_ptr<ServiceLocation> make(const core::Value::Dictionary& record) {
    return std::make_shared<Kind>(record);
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

// The class of each place type, looked up once per row.
const std::map<std::string, Factory, std::less<>>& factoriesByPlaceType() {
    static const std::map<std::string, Factory, std::less<>> factories = [] {
        std::map<std::string, Factory, std::less<>> byType;
        for (const auto& [type, className] : placeTypes()) byType.emplace(type, classesByName().at(className));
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

unsigned detectedEncoding(const std::string& path) {
    auto bytes = core::FileManager::read(path);
    if (!bytes) return CSVParser::kISOLatin1StringEncoding;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return core::isValidUtf8(text) ? CSVParser::kUTF8StringEncoding : CSVParser::kISOLatin1StringEncoding;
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

MapAnnotationParser::Locations MapAnnotationCSVParser::parseServiceLocations() {
    CSVParser parser;
    if (!parser.openFile(filePath())) return {};
    parser.setDelimiter('\t');
    parser.setBufferSize(kChunkBytes);
    parser.setEncoding(detectedEncoding(filePath()));
    Locations locations;
    bool header = true;
    const bool parsed = parser.parseFile([&](Row& row) {
        if (header) {
            header = false;
            return;
        }
        if (auto location = createServiceLocationFromCSVLine(std::move(row))) locations.push_back(std::move(location));
    });
    parser.closeFile();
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
    return createServiceLocationFromCSVLine(Row(row));
}

std::shared_ptr<ServiceLocation> MapAnnotationCSVParser::createServiceLocationFromCSVLine(Row&& row) {
    if (row.size() <= kTypeColumn) return nullptr;
    auto factory = factoriesByPlaceType().find(row[kTypeColumn]);
    if (factory == factoriesByPlaceType().end()) return nullptr;
    return factory->second(dictionaryForCVSLine(std::move(row)));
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
