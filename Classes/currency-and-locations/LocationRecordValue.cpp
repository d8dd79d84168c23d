/*
 * Turns loosely typed record values into texts, doubles and whole numbers, so that a number may
 * arrive as a number or as text. The text overloads keep absence apart as nullopt, while the
 * numeric methods give 0 for what is missing or unreadable, so callers cannot tell that from a
 * real 0.
 */
#include "LocationRecordValue.h"

#include <charconv>
#include <cmath>

#include "core/Scanner.h"
#include "core/detail/NumberText.h"

std::optional<std::string> LocationRecordValue::text(const Record& record, const std::string& key) {
    auto found = record.find(key);
    if (found == record.end()) return std::nullopt;
    return text(found->second);
}

std::optional<std::string> LocationRecordValue::text(const core::Value& value) {
    if (const std::string* string = value.asString()) return *string;
    // A number's own literal goes before any formatting, so its digits stay as they were written.
    if (const std::string* literal = value.numberText()) return *literal;
    switch (value.kind()) {
    case core::Value::Kind::Integer:
        return std::to_string(*value.asInt64());
    case core::Value::Kind::Real:
        return core::detail::shortestText(*value.asDouble()).value_or("0");
    case core::Value::Kind::Decimal:
        return value.asDecimal()->toString();
    default:
        return std::nullopt;
    }
}

namespace {

// A plain decimal of up to 15 digits with no exponent after it, such as "-59.91273": its
// digits and the power of ten below them are exact doubles, so one division rounds it
// correctly. nullopt for any other text.
std::optional<double> shortDecimal(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    // Moves `at` past a run of digits, adds them to `digits` and returns their count. Running it
    // again after the point continues the same number.
    auto readDigits = [&] {
        const char* const first = at;
        // Characters below '0' wrap to large unsigned values, so the one comparison with 10
        // rejects everything that is not a digit.
        for (unsigned digit; at != end && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) < 10; ++at)
            digits = digits * 10 + digit;
        return static_cast<std::size_t>(at - first);
    };
    std::size_t count = readDigits();
    std::size_t fraction = 0;
    if (at != end && *at == '.') {
        ++at;
        fraction = readDigits();
        count += fraction;
    }
    // Fifteen digits stay below 2^53 and so are exact. Longer runs may have wrapped `digits`, but
    // the count turns them away before it is used. Other trailing characters are ignored: "12 m"
    // gives 12.
    if (count == 0 || count > 15 || (at != end && (*at == 'e' || *at == 'E'))) return std::nullopt;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // For "-59.91273" digits is 5991273 and fraction is 5, so 5991273 / 100000 gives 59.91273 and
    // the sign is put back last.
    const double value = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -value : value;
}

}  // namespace

double LocationRecordValue::doubleFromText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) ++start;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped first.
    if (start < text.size() && text[start] == '+') ++start;
    if (auto value = shortDecimal(text.substr(start))) return *value;
    double result = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), result);
    (void)end;
    // Text with no number, a number out of range, and "inf" or "nan" all end as 0.
    if (error != std::errc() || !std::isfinite(result)) return 0;
    return result;
}

double LocationRecordValue::doubleValue(const core::Value* value) {
    if (value == nullptr) return 0;
    if (value->isNumeric()) return value->asDouble().value_or(0);
    if (auto string = text(*value)) return doubleFromText(*string);
    return 0;
}

std::int64_t LocationRecordValue::integerValue(const core::Value* value) {
    if (value == nullptr) return 0;
    // Reals are cut toward zero, so 12.9 gives 12 and -12.9 gives -12; infinities and NaN give 0
    // because they have no integer to convert to.
    if (value->kind() == core::Value::Kind::Real) {
        double number = *value->asDouble();
        return std::isfinite(number) ? static_cast<std::int64_t>(number) : 0;
    }
    if (auto whole = value->asInt64()) return *whole;
    // Values with no whole-number form are read through their text, and a text in which no number
    // is found gives 0.
    if (auto string = text(*value)) {
        core::Scanner scanner(*string);
        return scanner.scanLongLong().value_or(0);
    }
    return 0;
}
