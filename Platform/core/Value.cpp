/*
 * Implements a tagged value held in one variant: its kind, typed access, conversion between number
 * kinds, equality and printable text. Most accessors either point into the variant or convert a
 * copy out of it, and answer empty when the kind does not fit. Numbers read from text, and numbers
 * of different kinds being compared, pass through NumberText, a decimal form of sign, digits and
 * exponent. description() walks nested arrays and dictionaries recursively, and its helpers all
 * append to a single output string.
 */
#include "core/Value.h"

#include <cmath>
#include <limits>

#include "core/detail/IsoDate.h"
#include "core/detail/NumberText.h"

namespace core {

namespace {

using detail::NumberText;

// The upper bound is exclusive: 9223372036854775808 (2^63) is a valid double but one more than the
// largest int64, while -2^63 itself fits. Callers cast only after this check, because casting an
// out-of-range double to an integer is undefined.
bool isExactInt64(double value) {
    return std::isfinite(value) && std::trunc(value) == value && value >= -9.223372036854775808e18 &&
           value < 9.223372036854775808e18;
}

// The digit count is taken after NumberText has stripped leading and trailing zeros, so 1000
// counts as one digit. A number with more significant digits than Decimal::kMaxDigits is refused
// with nullopt.
std::optional<Decimal> decimalFromText(const NumberText& number) {
    if (number.digits.size() > static_cast<size_t>(Decimal::kMaxDigits)) return std::nullopt;
    return Decimal::fromString(number.scientificText());
}

// Bytes from 0x80 up count as plain, so UTF-8 letters need no quotes; reading them as unsigned
// char matters, since a signed char would be negative there. Empty text is not a bare word, so it
// prints as a pair of quotes.
bool isBareWord(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '.' || c == '$' || c == '/' || c == ':' || c == '-' || c >= 0x80;
        if (!plain) return false;
    }
    return true;
}

std::string quoted(const std::string& text) {
    if (isBareWord(text)) return text;
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
            case '"': result += "\\\""; break;
            case '\\': result += "\\\\"; break;
            case '\n': result += "\\n"; break;
            case '\t': result += "\\t"; break;
            case '\r': result += "\\r"; break;
            default: result += c;
        }
    }
    return result + "\"";
}

// NaN and the infinities must be handled first: shortestText answers nullopt for them, and the
// dereference below relies on a value. Large numbers are written out in full, so 1e21 prints as 1
// followed by 21 zeros.
std::string realText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    auto number = NumberText::parse(*detail::shortestText(value));
    return number->plainText();
}

// Hex digits in groups of four bytes: the bytes 1 to 5 print as <01020304 05>.
std::string dataText(const Data& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string text = "<";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 4 == 0) text += ' ';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0xF];
    }
    return text + ">";
}

// Declared ahead because the array and dictionary helpers below call back into it for their
// elements.
void describe(const Value& value, int depth, bool nested, std::string& out);

void indent(int depth, std::string& out) { out.append(static_cast<size_t>(depth) * 4, ' '); }

// The caller has already indented the line holding the opening bracket, so only the elements and
// the closing bracket are indented here. Commas stand between elements, with none after the last.
void describeArray(const Value::Array& array, int depth, std::string& out) {
    if (array.empty()) {
        out += "()";
        return;
    }
    out += "(\n";
    for (size_t i = 0; i < array.size(); ++i) {
        indent(depth + 1, out);
        describe(array[i], depth + 1, true, out);
        out += i + 1 < array.size() ? ",\n" : "\n";
    }
    indent(depth, out);
    out += ")";
}

// The map iterates in key order, which keeps the text the same whatever order the keys were added
// in. Unlike array elements, each entry ends with its own mark, the last one included.
void describeDictionary(const Value::Dictionary& dictionary, int depth, std::string& out) {
    if (dictionary.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    for (const auto& [key, item] : dictionary) {
        indent(depth + 1, out);
        out += quoted(key) + " = ";
        describe(item, depth + 1, true, out);
        out += ";\n";
    }
    indent(depth, out);
    out += "}";
}

// The accessors are dereferenced without a check because each case has already fixed the kind, and
// an accessor for its own kind answers a value. Strings are quoted and escaped only inside a
// container; at the top level they appear as they are.
void describe(const Value& value, int depth, bool nested, std::string& out) {
    switch (value.kind()) {
        case Value::Kind::Null: out += "<null>"; return;
        case Value::Kind::Bool: out += *value.asBool() ? "1" : "0"; return;
        case Value::Kind::Integer: out += std::to_string(*value.asInt64()); return;
        case Value::Kind::Real: out += realText(*value.asDouble()); return;
        case Value::Kind::Decimal: out += value.asDecimal()->toString(); return;
        case Value::Kind::Number: {
            auto number = NumberText::parse(*value.numberText());
            // A literal that does not parse is printed unchanged, since number() stores its text
            // without checking it.
            out += number ? number->plainText() : *value.numberText();
            return;
        }
        case Value::Kind::String: out += nested ? quoted(*value.asString()) : *value.asString(); return;
        case Value::Kind::Data: out += dataText(*value.asData()); return;
        case Value::Kind::Date: out += detail::readableDateText(*value.asDate()); return;
        case Value::Kind::Array: describeArray(*value.asArray(), depth, out); return;
        case Value::Kind::Dictionary: describeDictionary(*value.asDictionary(), depth, out); return;
        case Value::Kind::Object: {
            auto object = value.asObject();
            // An Object value can hold a null pointer.
            out += object ? object->description() : "(null)";
            return;
        }
    }
}

}  // namespace

// The literal is neither checked nor normalized here. The accessors parse it on each call, so a
// malformed one shows up later as nullopt.
Value Value::number(std::string literal) {
    Value value;
    value.storage_ = NumberLiteral{std::move(literal)};
    return value;
}

// Kind must list its names in the order of the variant's alternatives: index 3 is double, and
// Kind::Real is 3. Adding or moving an entry in one but not the other would mislabel values.
Value::Kind Value::kind() const { return static_cast<Kind>(storage_.index()); }

bool Value::isNumeric() const {
    switch (kind()) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Decimal:
        case Kind::Number: return true;
        default: return false;
    }
}

// NaN has no truth value and gives nullopt; without the explicit test, d != 0 would make it true.
// Strings are not interpreted.
std::optional<bool> Value::asBool() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(storage_);
        case Kind::Integer: return std::get<std::int64_t>(storage_) != 0;
        case Kind::Real: {
            double d = std::get<double>(storage_);
            if (std::isnan(d)) return std::nullopt;
            return d != 0;
        }
        case Kind::Decimal: {
            const auto& d = std::get<core::Decimal>(storage_);
            if (d.isNaN()) return std::nullopt;
            return !d.isZero();
        }
        case Kind::Number: {
            auto number = NumberText::parse(std::get<NumberLiteral>(storage_).text);
            if (!number) return std::nullopt;
            return !number->isZero();
        }
        default: return std::nullopt;
    }
}

// Converts only whole numbers in range: Real 2.0 gives 2, Real 2.5 gives nullopt, and the literal
// "1e3" gives 1000.
std::optional<std::int64_t> Value::asInt64() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(storage_) ? 1 : 0;
        case Kind::Integer: return std::get<std::int64_t>(storage_);
        case Kind::Real: {
            double d = std::get<double>(storage_);
            if (!isExactInt64(d)) return std::nullopt;
            return static_cast<std::int64_t>(d);
        }
        case Kind::Decimal: {
            const auto& d = std::get<core::Decimal>(storage_);
            auto integer = d.toInt64();
            // Converting the integer back and comparing rejects a Decimal that is not exactly that
            // integer, such as one with a fraction.
            if (!integer || core::Decimal(*integer) != d) return std::nullopt;
            return integer;
        }
        case Kind::Number: {
            auto number = NumberText::parse(std::get<NumberLiteral>(storage_).text);
            if (!number) return std::nullopt;
            return number->toInt64();
        }
        default: return std::nullopt;
    }
}

std::optional<double> Value::asDouble() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(storage_) ? 1.0 : 0.0;
        case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(storage_));
        case Kind::Real: return std::get<double>(storage_);
        case Kind::Decimal: {
            const auto& d = std::get<core::Decimal>(storage_);
            if (d.isNaN()) return std::nullopt;
            // Goes through the decimal text, so the result comes from the same text-to-double
            // conversion that Number literals use.
            auto number = NumberText::parse(d.toString());
            if (!number) return std::nullopt;
            return number->toDouble();
        }
        case Kind::Number: {
            auto number = NumberText::parse(std::get<NumberLiteral>(storage_).text);
            if (!number) return std::nullopt;
            return number->toDouble();
        }
        default: return std::nullopt;
    }
}

std::optional<core::Decimal> Value::asDecimal() const {
    switch (kind()) {
        case Kind::Bool: return core::Decimal(std::get<bool>(storage_) ? 1 : 0);
        case Kind::Integer: return core::Decimal(std::get<std::int64_t>(storage_));
        case Kind::Real: {
            // The shortest text that reads back as the same double is used, so Real 0.1 becomes
            // Decimal 0.1 and not the long expansion of its binary value. NaN and the infinities
            // have no such text and give nullopt.
            auto text = detail::shortestText(std::get<double>(storage_));
            if (!text) return std::nullopt;
            return decimalFromText(*NumberText::parse(*text));
        }
        case Kind::Decimal: return std::get<core::Decimal>(storage_);
        case Kind::Number: {
            auto number = NumberText::parse(std::get<NumberLiteral>(storage_).text);
            if (!number) return std::nullopt;
            return decimalFromText(*number);
        }
        default: return std::nullopt;
    }
}

// This and the other pointer accessors point into the value's own storage, so the result must not
// be used after the value is reassigned or destroyed.
const std::string* Value::asString() const { return std::get_if<std::string>(&storage_); }
const core::Data* Value::asData() const { return std::get_if<core::Data>(&storage_); }

std::optional<core::Date> Value::asDate() const {
    if (const auto* date = std::get_if<core::Date>(&storage_)) return *date;
    return std::nullopt;
}

const Value::Array* Value::asArray() const { return std::get_if<Array>(&storage_); }
const Value::Dictionary* Value::asDictionary() const { return std::get_if<Dictionary>(&storage_); }
// The non-const overloads let a caller change the container in place.
Value::Array* Value::asArray() { return std::get_if<Array>(&storage_); }
Value::Dictionary* Value::asDictionary() { return std::get_if<Dictionary>(&storage_); }

// nullptr can mean another kind or an Object holding a null pointer; kind() tells the two apart.
std::shared_ptr<core::Object> Value::asObject() const {
    if (const auto* object = std::get_if<std::shared_ptr<core::Object>>(&storage_)) return *object;
    return nullptr;
}

const std::string* Value::numberText() const {
    if (const auto* literal = std::get_if<NumberLiteral>(&storage_)) return &literal->text;
    return nullptr;
}

// Answers nullptr on a value that is not a dictionary too, so a caller need not check the kind
// first. The pointer leads into the map and survives changes to other keys.
const Value* Value::find(const std::string& key) const {
    const Dictionary* dictionary = asDictionary();
    if (!dictionary) return nullptr;
    auto it = dictionary->find(key);
    return it == dictionary->end() ? nullptr : &it->second;
}

// The fallback also stands in for a value that is not a string; a number under the key is not
// turned into text.
std::string Value::stringOr(const std::string& key, std::string fallback) const {
    const Value* value = find(key);
    if (!value || !value->asString()) return fallback;
    return *value->asString();
}

namespace {

// The exact decimal text of a numeric value other than Bool; nullopt for NaN and infinities.
std::optional<NumberText> exactNumber(const Value& value) {
    // Parsing brings every kind to the same normal form: Integer 1500 and the literal "1.5e3" both
    // become digits 15 with exponent 2.
    switch (value.kind()) {
        case Value::Kind::Integer: return NumberText::parse(std::to_string(*value.asInt64()));
        case Value::Kind::Real: {
            auto text = detail::shortestText(*value.asDouble());
            if (!text) return std::nullopt;
            return NumberText::parse(*text);
        }
        case Value::Kind::Decimal: return NumberText::parse(value.asDecimal()->toString());
        case Value::Kind::Number: return NumberText::parse(*value.numberText());
        default: return std::nullopt;
    }
}

}  // namespace

// Cases that need their own rule come first, then numbers of any kinds by decimal value, then
// plain comparison of the storage.
bool Value::operator==(const Value& other) const {
    Kind left = kind();
    Kind right = other.kind();
    if (left == Kind::Real && right == Kind::Real) {
        double a = std::get<double>(storage_);
        double b = std::get<double>(other.storage_);
        // NaN equals NaN here, unlike the built-in comparison, so a value holding NaN equals its
        // copy. Infinities must also be settled here, as exactNumber has no form for them.
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    // Identical literals are equal even when they cannot be parsed. Different spellings such as
    // "1.0" and "1" go on to the numeric comparison below.
    if (left == Kind::Number && right == Kind::Number &&
        std::get<NumberLiteral>(storage_) == std::get<NumberLiteral>(other.storage_)) {
        return true;
    }
    if (left == Kind::Decimal && right == Kind::Decimal) {
        return std::get<core::Decimal>(storage_) == std::get<core::Decimal>(other.storage_);
    }
    // Bool is left out, so true does not equal 1 although isNumeric() holds for both.
    bool leftNumber = isNumeric() && left != Kind::Bool;
    bool rightNumber = other.isNumeric() && right != Kind::Bool;
    if (leftNumber && rightNumber) {
        auto a = exactNumber(*this);
        auto b = exactNumber(other);
        return a && b && *a == *b;
    }
    if (left != right) return false;
    // Arrays and dictionaries compare their elements through this same operator, so the number
    // rules hold at any depth. Objects are equal only when both point to the same instance.
    return storage_ == other.storage_;
}

std::string Value::description() const {
    std::string text;
    describe(*this, 0, false, text);
    return text;
}

}  // namespace core
