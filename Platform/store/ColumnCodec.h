#pragma once

#include <string>

#include "core/Result.h"
#include "core/Value.h"
#include "store/AttributeDescription.h"
#include "store/SqliteStatement.h"

namespace store {

// How attribute values are kept in columns: strings as text, integers and booleans as
// integers, doubles and dates (seconds since 1970) as reals, decimals as their exact text,
// binary data as blobs, transformable values as the bytes of their transformer.
class ColumnCodec {
public:
    // An error when a value cannot be kept, e.g. a transformable value that no transformer
    // encodes.
    static core::Result<void> bind(SqliteStatement& statement, int index, const core::Value& value,
                                   const AttributeDescription& attribute);
    static core::Value read(const SqliteStatement& statement, int column, const AttributeDescription& attribute);
    // A value read by storage class (as SQL functions see it) turned into the attribute's kind.
    static core::Value fromStorage(const core::Value& stored, AttributeType type);
    // A value as the attribute keeps it in memory (integers as Integer, decimals as Decimal,
    // ...); nullopt when it does not suit the type.
    static std::optional<core::Value> normalized(const core::Value& value, AttributeType type);
};

}  // namespace store
