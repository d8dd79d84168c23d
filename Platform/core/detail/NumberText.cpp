/*
 * Parses decimal text into a sign, significant digits and a power of ten, and turns that form into
 * integers, doubles or text. parse() sets the normal form, with no zeros at either end of the
 * digits, and the conversions depend on it. No step of parsing goes through a double, so no digit
 * is lost. shortestText() leads the other way, from a double to text that parse() can read.
 */
#include "core/detail/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core::detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this many zeros a plain text is no longer readable; the exponent form is used.
constexpr int kMaxPlainExponent = 400;

}  // namespace

// Accepts more than JSON does: a leading plus, "5." and ".5". For "0012.500" the mantissa is
// 0012500 with 3 fraction digits; stripping leaves 125 and two trailing zeros, so the exponent is
// 0 - 3 + 2 = -1.
std::optional<NumberText> NumberText::parse(std::string_view text) {
    size_t i = 0;
    NumberText number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    std::string mantissa;
    int fractionDigits = 0;
    size_t integerStart = i;
    while (i < text.size() && isDigit(text[i])) mantissa += text[i++];
    bool hasIntegerDigits = i > integerStart;
    bool hasFractionDigits = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            mantissa += text[i++];
            ++fractionDigits;
            hasFractionDigits = true;
        }
    }
    if (!hasIntegerDigits && !hasFractionDigits) return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) {
            // Stops growing at a billion so that a long run of digits cannot overflow; the rest is
            // still consumed, keeping the syntax check complete.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == exponentStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    size_t first = mantissa.find_first_not_of('0');
    // A zero loses its sign and its exponent, so "-0.00" and "0e5" give the same result as "0".
    if (first == std::string::npos) {
        number.negative = false;
        return number;
    }
    size_t last = mantissa.find_last_not_of('0');
    long long power = exponent - fractionDigits + static_cast<long long>(mantissa.size() - 1 - last);
    // This limit also guarantees that the cast to int below loses nothing.
    if (power > std::numeric_limits<int>::max() / 2 || power < std::numeric_limits<int>::min() / 2) {
        return std::nullopt;
    }
    number.digits = mantissa.substr(first, last - first + 1);
    number.exponent = static_cast<int>(power);
    return number;
}

// A leading zero must stand alone: for "01" the scan stops after the 0 and the final length check
// fails.
bool NumberText::isJSONNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    if (i >= text.size()) return false;
    if (text[i] == '0') {
        ++i;
    } else if (isDigit(text[i])) {
        while (i < text.size() && isDigit(text[i])) ++i;
    } else {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        size_t start = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

std::optional<std::int64_t> NumberText::toInt64() const {
    if (isZero()) return 0;
    // With trailing zeros stripped, a negative exponent always means a fraction. The largest int64
    // has 19 digits, so anything longer cannot fit.
    if (exponent < 0 || digits.size() + static_cast<size_t>(exponent) > 19) return std::nullopt;
    // Nineteen digits can still exceed 64 signed bits, so the value is built in 128 bits and
    // compared with the limit afterwards.
    unsigned __int128 magnitude = 0;
    for (char c : digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    for (int k = 0; k < exponent; ++k) magnitude *= 10;
    const unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative side reaches one further, to -9223372036854775808, and the negation is done
        // in 128 bits because that magnitude has no positive int64.
        if (magnitude > limit + 1) return std::nullopt;
        return static_cast<std::int64_t>(-static_cast<__int128>(magnitude));
    }
    if (magnitude > limit) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> NumberText::toDouble() const {
    if (isZero()) return 0.0;
    std::string text = scientificText();
    double value = 0;
    // from_chars ignores the locale, so the decimal point is always a dot. A number too large for
    // a double, such as 1e999, gives nullopt.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NumberText::plainText() const {
    if (isZero()) return "0";
    if (exponent > kMaxPlainExponent || exponent < -kMaxPlainExponent) return scientificText();
    return plainDigitsText(negative, digits, exponent);
}

std::string NumberText::scientificText() const {
    if (isZero()) return "0";
    std::string text = negative ? "-" : "";
    text += digits;
    if (exponent != 0) text += "e" + std::to_string(exponent);
    return text;
}

// Places the point by the exponent: digits 125 give 12500 with exponent 2, 12.5 with -1 and
// 0.00125 with -5.
std::string plainDigitsText(bool negative, std::string_view digits, long long exponent) {
    std::string text = negative ? "-" : "";
    if (exponent >= 0) {
        text += digits;
        // Zero stays a single 0 whatever the exponent.
        if (digits != "0") text.append(static_cast<size_t>(exponent), '0');
        return text;
    }
    size_t fraction = static_cast<size_t>(-exponent);
    if (fraction >= digits.size()) {
        text += "0.";
        text.append(fraction - digits.size(), '0');
        text += digits;
    } else {
        text += digits.substr(0, digits.size() - fraction);
        text += '.';
        text += digits.substr(digits.size() - fraction);
    }
    return text;
}

// Without a precision argument, to_chars gives the shortest text that reads back as the same
// double, so 0.1 gives "0.1".
std::optional<std::string> shortestText(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return std::nullopt;
    return std::string(buffer, end);
}

}  // namespace core::detail
