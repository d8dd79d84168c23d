#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Value.h"

namespace store {

// The property values of one object, at the indices of its entity's attribute and
// relationship lists. Related objects are primary keys in the destination's table:
// 0 is no object; a to-many list that was not read yet is nullopt.
struct ObjectSnapshot {
    std::vector<core::Value> attributes;
    std::vector<std::int64_t> toOne;
    std::vector<std::optional<std::vector<std::int64_t>>> toMany;

    bool operator==(const ObjectSnapshot&) const = default;
};

}  // namespace store
