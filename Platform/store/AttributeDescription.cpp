/*
 * Translates attribute types to their model names and back through one table, so both directions
 * agree while each type has a single row.
 */
#include "store/AttributeDescription.h"

#include <array>
#include <utility>

namespace store {

namespace {

// The size is explicit: a new row needs a higher count, and a count too high adds an empty name
// that maps to String.
constexpr std::array<std::pair<std::string_view, AttributeType>, 10> kTypeNames{{
    {"string", AttributeType::String},
    {"integer16", AttributeType::Integer16},
    {"integer32", AttributeType::Integer32},
    {"integer64", AttributeType::Integer64},
    {"boolean", AttributeType::Boolean},
    {"double", AttributeType::Double},
    {"decimal", AttributeType::Decimal},
    {"date", AttributeType::Date},
    {"binary", AttributeType::Binary},
    {"transformable", AttributeType::Transformable},
}};

}  // namespace

std::optional<AttributeType> attributeTypeFromName(std::string_view name) {
    // The match is exact, including case: "String" is unknown.
    for (const auto& [text, type] : kTypeNames)
        if (text == name) return type;
    return std::nullopt;
}

std::string_view attributeTypeName(AttributeType type) {
    for (const auto& [text, t] : kTypeNames)
        if (t == type) return text;
    // Reached only for a type without a row.
    return "string";
}

bool isIntegerType(AttributeType type) {
    return type == AttributeType::Integer16 || type == AttributeType::Integer32 || type == AttributeType::Integer64;
}

}  // namespace store
