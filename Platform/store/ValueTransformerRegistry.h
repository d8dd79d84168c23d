#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"

namespace store {

// Named transformers that turn a transformable attribute's value into bytes and back.
// Keyed archiving registers itself under kDefaultName; until a transformer is registered
// under a name, data values pass through unchanged and other values cannot be stored.
class ValueTransformerRegistry {
public:
    static constexpr const char* kDefaultName = "NSKeyedUnarchiveFromData";

    struct Transformer {
        std::function<std::optional<core::Data>(const core::Value&)> encode;
        std::function<std::optional<core::Value>(const core::Data&)> decode;
    };

    static void registerTransformer(const std::string& name, Transformer transformer);
    // Encodes with the named (or default, for an empty name) transformer.
    static std::optional<core::Data> encode(const std::string& name, const core::Value& value);
    static std::optional<core::Value> decode(const std::string& name, const core::Data& data);
};

}  // namespace store
