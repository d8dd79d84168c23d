#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "currency-and-locations/MapAnnotationCSVParser.h"
#include "currency-and-locations/OpeningHours.h"
#include "currency-and-locations/ServiceLocation.h"
#include "support/TemporaryHome.h"

namespace {

// One field of a place's line: "-" when absent, else "=" and the text with its line breaks,
// tabs and backslashes escaped.
std::string field(std::optional<std::string_view> text) {
    if (!text) return "-";
    std::string escaped = "=";
    for (char c : *text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Every value a place holds that does not depend on the string tables or today's date.
std::string line(const ServiceLocation& place) {
    std::vector<std::string> fields = {
        place.className(),
        field(place.name()),
        field(place.title()),
        field(place.streetname()),
        field(place.city()),
        field(place.zipcode()),
        field(place.services()),
        number(place.coordinate().latitude),
        number(place.coordinate().longitude),
        field(place.phoneNumber()),
        field(place.currencyString()),
        field(place.legacyOpenTime()),
    };
    if (const OpeningHours* hours = place.openingHours()) {
        for (std::string_view source :
             {hours->openingHoursSourceString(), hours->summerOpeningHoursSourceString(),
              hours->holidayOpeningHoursSourceString(), hours->summerTimeDurationSourceString()})
            fields.push_back(field(source));
    } else {
        fields.push_back("no hours");
    }
    std::string text;
    for (const auto& part : fields) text += (text.empty() ? "" : "\t") + part;
    return text;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string text; std::getline(file, text);) lines.push_back(text);
    return lines;
}

// Two generated feeds with quoted fields (tabs, doubled quotes and line breaks inside), blank
// lines, CRLF and LF row ends, rows of 10 to 20 fields, unknown and near-miss place types,
// markup and entities, odd numbers and empty fields; the expected places were written by the
// first reader of the feeds.
TEST(MapAnnotationCSVParser, FeedsGiveTheRecordedPlaces) {
    for (const char* name : {"feed-5000", "feed-500-latin1"}) {
        MapAnnotationCSVParser parser(testsupport::fixturePath(std::string("locations/") + name + ".csv"));
        std::vector<std::string> read;
        for (const auto& place : parser.parseServiceLocations()) read.push_back(line(*place));
        const std::vector<std::string> expected =
            linesOf(testsupport::fixturePath(std::string("locations/") + name + ".places"));
        ASSERT_FALSE(expected.empty()) << name;
        ASSERT_EQ(read.size(), expected.size()) << name;
        for (std::size_t i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i], expected[i]) << name << ", place " << i;
        }
    }
}

}  // namespace
