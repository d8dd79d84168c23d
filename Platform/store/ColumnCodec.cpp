/*
 * Converts attribute values between their in-memory kinds and SQLite columns. normalized() brings
 * a value to the attribute's kind or refuses it, and bind() relies on values in that form. read()
 * turns a column of a result row back into a value, while fromStorage() does this for a value
 * known only by its storage class. Null passes through each of them whatever the type, so whether
 * an attribute may be null has to be decided elsewhere.
 */
#include "store/ColumnCodec.h"

#include "store/StoreError.h"

#include <cmath>
#include <cstdio>

#include "store/ValueTransformerRegistry.h"

namespace store {

namespace {

// NaN gets a fixed spelling here, the one decimalFromText() looks for, so it survives storage.
std::string decimalText(const core::Decimal& decimal) { return decimal.isNaN() ? "NaN" : decimal.toString(); }

core::Value decimalFromText(const std::string& text) {
    if (text == "NaN") return core::Decimal::notANumber();
    if (auto decimal = core::Decimal::fromString(text)) return *decimal;
    // Text that does not parse becomes NaN rather than null, so the column still reads as a
    // decimal.
    return core::Decimal::notANumber();
}

}  // namespace

std::optional<core::Value> ColumnCodec::normalized(const core::Value& value, AttributeType type) {
    using K = core::Value::Kind;
    if (value.isNull()) return value;
    switch (type) {
        case AttributeType::String:
            if (value.kind() == K::String) return value;
            return std::nullopt;
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
            // Booleans become 0 or 1 as Integer values. The three widths are treated alike and
            // held as 64-bit integers.
            if (value.kind() == K::Bool) return core::Value(static_cast<long long>(*value.asBool()));
            if (auto integer = value.asInt64()) return core::Value(static_cast<long long>(*integer));
            if (value.kind() == K::Decimal)
                if (auto whole = value.asDecimal()->toInt64()) return core::Value(static_cast<long long>(*whole));
            return std::nullopt;
        case AttributeType::Boolean:
            if (value.kind() == K::Bool) return value;
            // Any integer other than 0 counts as true, so 2 is stored as 1.
            if (auto integer = value.asInt64()) return core::Value(*integer != 0);
            return std::nullopt;
        case AttributeType::Double:
            if (auto real = value.asDouble()) return core::Value(*real);
            return std::nullopt;
        case AttributeType::Decimal:
            if (value.kind() == K::Decimal) return value;
            // Goes through the number's own text, which avoids rounding it to a double on the way.
            if (value.kind() == K::Number) return decimalFromText(*value.numberText());
            if (value.kind() == K::Integer || value.kind() == K::Bool) return core::Value(core::Decimal(*value.asInt64()));
            if (value.kind() == K::Real) {
                char text[40];
                // 17 significant digits identify a double exactly, so 0.1 becomes
                // 0.10000000000000001. The longest such text, with sign and exponent, is well
                // under 40 characters.
                std::snprintf(text, sizeof text, "%.17g", *value.asDouble());
                // Infinity and NaN held as reals are refused, although a decimal NaN is accepted
                // above.
                if (std::isfinite(*value.asDouble())) return decimalFromText(text);
            }
            return std::nullopt;
        case AttributeType::Date:
            if (value.kind() == K::Date) return value;
            return std::nullopt;
        case AttributeType::Binary:
            if (value.kind() == K::Data) return value;
            return std::nullopt;
        // Any value is accepted here; bind() finds out whether the transformer can encode it.
        case AttributeType::Transformable: return value;
    }
    return std::nullopt;
}

core::Result<void> ColumnCodec::bind(SqliteStatement& statement, int index, const core::Value& value,
                                     const AttributeDescription& attribute) {
    if (value.isNull()) {
        statement.bindNull(index);
        return {};
    }
    switch (attribute.type) {
        // Strings, dates and binary data are dereferenced without a check, so a value of another
        // kind must not get this far. The numeric cases fall back to 0, false or NaN instead.
        case AttributeType::String: statement.bindText(index, *value.asString()); return {};
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64: statement.bindInteger(index, value.asInt64().value_or(0)); return {};
        case AttributeType::Boolean: statement.bindInteger(index, value.asBool().value_or(false) ? 1 : 0); return {};
        case AttributeType::Double: statement.bindReal(index, value.asDouble().value_or(0)); return {};
        // Kept as text because a real column would round the digits.
        case AttributeType::Decimal: statement.bindText(index, decimalText(value.asDecimal().value_or(core::Decimal::notANumber()))); return {};
        case AttributeType::Date: statement.bindReal(index, value.asDate()->timeIntervalSince1970()); return {};
        case AttributeType::Binary: statement.bindBlob(index, *value.asData()); return {};
        case AttributeType::Transformable: {
            auto data = ValueTransformerRegistry::encode(attribute.valueTransformerName, value);
            if (!data)
                return StoreError::make(StoreError::kCoreData,
                                        "no value transformer can store the value of '" + attribute.name + "'");
            statement.bindBlob(index, *data);
            return {};
        }
    }
    return StoreError::make(StoreError::kCoreData, "the attribute '" + attribute.name + "' has no storage");
}

core::Value ColumnCodec::read(const SqliteStatement& statement, int column, const AttributeDescription& attribute) {
    // Must come first: SQLite reads a NULL column as 0 or as empty data, which would look like a
    // real value.
    if (statement.columnIsNull(column)) return {};
    switch (attribute.type) {
        case AttributeType::String: return statement.columnText(column);
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64: return static_cast<long long>(statement.columnInteger(column));
        case AttributeType::Boolean: return statement.columnInteger(column) != 0;
        case AttributeType::Double: return statement.columnReal(column);
        case AttributeType::Decimal: return decimalFromText(statement.columnText(column));
        case AttributeType::Date: return core::Date(statement.columnReal(column));
        case AttributeType::Binary: return statement.columnBlob(column);
        case AttributeType::Transformable:
            // Bytes that the transformer cannot decode read as null, without an error.
            return ValueTransformerRegistry::decode(attribute.valueTransformerName, statement.columnBlob(column)).value_or(core::Value());
    }
    return {};
}

core::Value ColumnCodec::fromStorage(const core::Value& stored, AttributeType type) {
    if (stored.isNull()) return stored;
    switch (type) {
        case AttributeType::Boolean: return stored.asInt64().value_or(0) != 0;
        case AttributeType::Decimal:
            // Text is what bind() writes for decimals; a numeric value is converted by
            // normalized() instead.
            if (const auto* text = stored.asString()) return decimalFromText(*text);
            return normalized(stored, type).value_or(core::Value());
        case AttributeType::Date: return core::Date(stored.asDouble().value_or(0));
        // Transformable values stay as their stored bytes here, since only read() knows the
        // transformer's name.
        default: return stored;
    }
}

}  // namespace store
