#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace store {

enum class AttributeType { String, Integer16, Integer32, Integer64, Boolean, Double, Decimal, Date, Binary, Transformable };

// The model's type names ("string", "integer32", ...); nullopt for an unknown name.
std::optional<AttributeType> attributeTypeFromName(std::string_view name);
std::string_view attributeTypeName(AttributeType type);
bool isIntegerType(AttributeType type);

// One attribute of an entity. A transient attribute lives in memory only.
struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::String;
    bool optional = true;
    bool transient = false;
    bool indexed = false;
    core::Value defaultValue;          // null when none
    std::string renamingIdentifier;    // the attribute's name in the previous model version
    std::string valueTransformerName;  // transformable only; empty: the default transformer
};

}  // namespace store
