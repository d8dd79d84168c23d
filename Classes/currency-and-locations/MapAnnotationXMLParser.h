#pragma once

#include <string_view>
#include <vector>

#include "core/Value.h"
#include "MapAnnotationParser.h"

namespace xml {
class Node;
}

// Reads a feature-collection location file: an opening-hours table and one table of
// places per kind, each a list of features whose values are typed by the table's
// definitions.
class MapAnnotationXMLParser : public MapAnnotationParser {
public:
    using MapAnnotationParser::MapAnnotationParser;

    // No places when the file is missing or does not parse.
    Locations parseServiceLocations() override;

    // Appends the places of the document to the list.
    static void doParseXMLData(std::string_view data, Locations& locations);
    // One record per feature of a table, in document order.
    static std::vector<core::Value::Dictionary> tableFromElement(const xml::Node& table);
};
