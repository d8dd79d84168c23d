#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/Decimal.h"
#include "core/Object.h"
#include "core/Value.h"

namespace core {

// One typed argument of format(). Strings, integers, doubles and decimals keep their
// kind; a Value gives its string, number or description; an object its description.
class FormatArgument {
public:
    FormatArgument(const char* text) : value_(std::string(text ? text : "(null)")) {}
    FormatArgument(const std::string& text) : value_(text) {}
    FormatArgument(std::string_view text) : value_(std::string(text)) {}
    FormatArgument(bool b) : value_(static_cast<std::int64_t>(b ? 1 : 0)) {}
    template <std::signed_integral T>
    FormatArgument(T i) : value_(static_cast<std::int64_t>(i)) {}
    template <std::unsigned_integral T>
    FormatArgument(T u) : value_(static_cast<std::uint64_t>(u)) {}
    template <std::floating_point T>
    FormatArgument(T d) : value_(static_cast<double>(d)) {}
    FormatArgument(const Decimal& d) : value_(d) {}
    FormatArgument(const Value& value) : value_(fromValue(value)) {}
    FormatArgument(const Object& object) : value_(object.description()) {}
    template <class T>
        requires std::derived_from<T, Object>
    FormatArgument(const std::shared_ptr<T>& object) : value_(object ? object->description() : std::string("(null)")) {}

    using Storage = std::variant<std::string, std::int64_t, std::uint64_t, double, Decimal>;
    const Storage& storage() const { return value_; }

private:
    static Storage fromValue(const Value& value) {
        if (const std::string* text = value.asString()) return *text;
        if (const std::string* literal = value.numberText()) return *literal;
        switch (value.kind()) {
            case Value::Kind::Bool: return static_cast<std::int64_t>(value.asBool().value_or(false) ? 1 : 0);
            case Value::Kind::Integer: return value.asInt64().value_or(0);
            case Value::Kind::Real: return value.asDouble().value_or(0.0);
            case Value::Kind::Decimal: return value.asDecimal().value_or(Decimal::notANumber());
            default: return value.description();
        }
    }

    Storage value_;
};

// The platform's printf-style formats, made safe: "%@", "%d", "%i", "%u", "%x", "%X",
// "%o", "%f", "%e", "%g", "%s" with flags, width, precision, length modifiers
// ("%ld", "%llu", "%1.2f"), "%%" and positions ("%1$@"). Numbers are written as in
// the C locale whatever the process locale is.
//
// A format whose specifiers do not match its arguments (too few, too many, wrong
// kind, an unknown specifier) still gives a readable text and logs one line naming
// the format: a missing argument leaves its specifier as written, an argument of
// another kind is written as its own text. Arguments are never read as formats, so
// text from users or feeds belongs in the arguments, never in the format.
std::string formatArguments(std::string_view format, std::span<const FormatArgument> arguments);

template <class... Args>
std::string format(std::string_view fmt, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(args)...};
    return formatArguments(fmt, list);
}

}  // namespace core
