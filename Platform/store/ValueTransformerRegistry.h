#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"

namespace store {

// Named transformers that turn a transformable attribute's value into bytes and back.
// Without a name (or with kDefaultName) values are kept as keyed archives, so plain values
// and archivable objects can be stored; other names must be registered first.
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
