#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "MapAnnotationParser.h"

// Reads a tab-separated location file: a header row, then one place per row with the
// place type in column 10.
class MapAnnotationCSVParser : public MapAnnotationParser {
public:
    using Row = std::vector<std::string>;

    using MapAnnotationParser::MapAnnotationParser;

    Locations parseServiceLocations() override;

    // The record dictionary of a row; a key fed by two columns holds a list.
    static core::Value::Dictionary dictionaryForCVSLine(const Row& row);
    // The same, taking the row's texts over.
    static core::Value::Dictionary dictionaryForCVSLine(Row&& row);
    // The place of a row, or null when the row is too short or of no known type.
    static std::shared_ptr<ServiceLocation> createServiceLocationFromCSVLine(const Row& row);
    static std::shared_ptr<ServiceLocation> createServiceLocationFromCSVLine(Row&& row);
    // The places of every row but the first.
    static Locations extractServiceLocationDataFromCSV(const std::vector<Row>& rows);
    static Locations extractServiceLocationDataFromCSV(std::vector<Row>&& rows);

    // The record key of a column, or nullptr.
    static const std::string* recordKeyForColumn(std::size_t column);
    // The class that a place type names, or nullptr.
    static const std::string* classNameForPlaceType(const std::string& type);
};
