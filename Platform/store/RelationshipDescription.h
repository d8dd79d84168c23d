#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace store {

// What deleting the source object does to the destinations of a relationship.
enum class DeleteRule { Nullify, Cascade, Deny };

std::optional<DeleteRule> deleteRuleFromName(std::string_view name);

// One relationship of an entity. Destination and inverse are names resolved by the model.
struct RelationshipDescription {
    std::string name;
    std::string destinationEntityName;
    std::string inverseName;  // empty: no inverse
    bool toMany = false;
    bool ordered = false;     // to-many only: keep the order of insertion in the store
    bool optional = true;
    DeleteRule deleteRule = DeleteRule::Nullify;
    std::string renamingIdentifier;
};

}  // namespace store
