#include "MapAnnotationCSVParser.h"

#include <array>
#include <functional>
#include <map>

#include "AutomatedTellerMachine.h"
#include "Branch.h"
#include "CSVParser.h"
#include "InStoreBankingOutlet.h"
#include "SolvraProperty.h"
#include "TUVInsurance.h"
#include "core/FileManager.h"
#include "core/detail/Utf8.h"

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

using Factory = std::function<std::shared_ptr<ServiceLocation>(const core::Value::Dictionary&)>;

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

unsigned detectedEncoding(const std::string& path) {
    auto bytes = core::FileManager::read(path);
    if (!bytes) return CSVParser::kISOLatin1StringEncoding;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return core::detail::isValidUtf8(text) ? CSVParser::kUTF8StringEncoding : CSVParser::kISOLatin1StringEncoding;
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
    auto rows = parser.parseFile();
    parser.closeFile();
    return extractServiceLocationDataFromCSV(std::move(rows));
}

core::Value::Dictionary MapAnnotationCSVParser::dictionaryForCVSLine(const Row& row) {
    return dictionaryForCVSLine(Row(row));
}

core::Value::Dictionary MapAnnotationCSVParser::dictionaryForCVSLine(Row&& row) {
    core::Value::Dictionary record;
    for (std::size_t column = 0; column < row.size() && column < kReadColumns; ++column) {
        const std::string* key = recordKeyForColumn(column);
        if (key == nullptr) continue;
        auto entry = record.find(*key);
        if (entry == record.end()) {
            record.emplace(*key, std::move(row[column]));
        } else if (core::Value::Array* list = entry->second.asArray()) {
            list->emplace_back(std::move(row[column]));
        } else {
            entry->second = core::Value::Array{std::move(entry->second), core::Value(std::move(row[column]))};
        }
    }
    return record;
}

std::shared_ptr<ServiceLocation> MapAnnotationCSVParser::createServiceLocationFromCSVLine(const Row& row) {
    return createServiceLocationFromCSVLine(Row(row));
}

std::shared_ptr<ServiceLocation> MapAnnotationCSVParser::createServiceLocationFromCSVLine(Row&& row) {
    if (row.size() <= kTypeColumn) return nullptr;
    const std::string* className = classNameForPlaceType(row[kTypeColumn]);
    if (className == nullptr) return nullptr;
    return classesByName().at(*className)(dictionaryForCVSLine(std::move(row)));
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
