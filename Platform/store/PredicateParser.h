#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/Result.h"
#include "core/Value.h"
#include "store/Predicate.h"

namespace store {

// Turns a predicate format string and its arguments into a Predicate (see Predicate.h for
// the grammar). Malformed input answers an error naming the position.
class PredicateParser {
public:
    static core::Result<Predicate> parse(std::string_view format, std::vector<core::Value> arguments);
};

}  // namespace store
