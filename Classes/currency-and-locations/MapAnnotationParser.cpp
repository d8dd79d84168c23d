/*
 * Picks the reader from the path's ending alone, without looking at the content;
 * loadAnnotationsFromFile skips a file that gets null.
 */
#include "MapAnnotationParser.h"

#include "core/Substrings.h"
#include "MapAnnotationCSVParser.h"
#include "MapAnnotationXMLParser.h"

std::unique_ptr<MapAnnotationParser> MapAnnotationParser::parserForFileWithPath(const std::string& path) {
    if (core::hasSuffix(path, ".xml")) return std::make_unique<MapAnnotationXMLParser>(path);
    if (core::hasSuffix(path, ".csv")) return std::make_unique<MapAnnotationCSVParser>(path);
    return nullptr;
}
