/*
 * Parses the input bytes as map annotation XML and reads the text and optional fields of each
 * place found, so that memory errors in parsing or in the accessors surface.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "currency-and-locations/MapAnnotationXMLParser.h"
#include "currency-and-locations/ServiceLocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MapAnnotationParser::Locations places;
    MapAnnotationXMLParser::doParseXMLData(std::string_view(reinterpret_cast<const char*>(data), size), places);
    std::size_t total = 0;
    for (const auto& place : places) {
        total += place->description().size() + place->postAddress().size();
        if (auto hours = place->openingHoursText()) total += hours->size();
        if (auto url = place->phoneNumberURL()) total += url->absoluteString().size();
    }
    // Makes the result depend on the sizes read above.
    return total == static_cast<std::size_t>(-1);
}
