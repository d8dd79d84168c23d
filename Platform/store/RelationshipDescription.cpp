/*
 * Maps the exact lower-case names nullify, cascade and deny to delete rules, other text to
 * nullopt.
 */
#include "store/RelationshipDescription.h"

namespace store {

std::optional<DeleteRule> deleteRuleFromName(std::string_view name) {
    if (name == "nullify") return DeleteRule::Nullify;
    if (name == "cascade") return DeleteRule::Cascade;
    if (name == "deny") return DeleteRule::Deny;
    return std::nullopt;
}

}  // namespace store
