#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Date.h"
#include "core/Decimal.h"
#include "core/Object.h"

namespace core {

using Data = std::vector<std::uint8_t>;

// A property-list-like value: what user defaults, property lists, JSON, notification
// user info and archives hold.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Real, Decimal, Number, String, Data, Date, Array, Dictionary, Object };

    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;

    Value() = default;  // null
    Value(std::nullptr_t) {}
    Value(bool b) : storage_(b) {}
    Value(int i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(long i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(double d) : storage_(d) {}
    Value(const core::Decimal& d) : storage_(d) {}
    Value(const char* s) : storage_(std::string(s)) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(core::Data d) : storage_(std::move(d)) {}
    Value(core::Date d) : storage_(d) {}
    Value(Array a) : storage_(std::move(a)) {}
    Value(Dictionary d) : storage_(std::move(d)) {}
    Value(std::shared_ptr<core::Object> o) : storage_(std::move(o)) {}

    // A number kept as the text it was read from (JSON), so that no digit is lost.
    static Value number(std::string literal);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    // Bool, Integer, Real, Decimal or Number.
    bool isNumeric() const;

    // Typed access: nullopt (or empty) when the kind does not match. Numeric accessors
    // convert between the numeric kinds where the value is exactly representable.
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInt64() const;
    std::optional<double> asDouble() const;
    std::optional<core::Decimal> asDecimal() const;
    const std::string* asString() const;
    const core::Data* asData() const;
    std::optional<core::Date> asDate() const;
    const Array* asArray() const;
    const Dictionary* asDictionary() const;
    Array* asArray();
    Dictionary* asDictionary();
    std::shared_ptr<core::Object> asObject() const;
    // The literal of a Number value.
    const std::string* numberText() const;

    // Convenience for dictionaries: the value under a key, or nullptr when absent
    // (a present null answers a Value of kind Null).
    const Value* find(const std::string& key) const;
    std::string stringOr(const std::string& key, std::string fallback = {}) const;

    bool operator==(const Value& other) const;
    // A readable, stable text of the value (for logs and test failures).
    std::string description() const;

private:
    struct NumberLiteral {
        std::string text;
        bool operator==(const NumberLiteral&) const = default;
    };
    std::variant<std::monostate, bool, std::int64_t, double, core::Decimal, NumberLiteral, std::string,
                 core::Data, core::Date, Array, Dictionary, std::shared_ptr<core::Object>>
        storage_;
};

}  // namespace core
