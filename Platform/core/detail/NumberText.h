#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::detail {

// A decimal number literal ("-12.50", "1e-3", "+7") taken apart into sign, significant
// digits and a power of ten, so that numbers of any length compare and convert exactly.
struct NumberText {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;    // value = digits * 10^exponent

    // nullopt unless the text is [+-]digits[.digits][(e|E)[+-]digits] (".5" and "5." allowed).
    static std::optional<NumberText> parse(std::string_view text);
    // True when the text is a number in JSON's stricter grammar.
    static bool isJSONNumber(std::string_view text);

    bool isZero() const { return digits.empty(); }
    bool operator==(const NumberText&) const = default;

    std::optional<std::int64_t> toInt64() const;
    std::optional<double> toDouble() const;
    // Plain digits without an exponent ("1000", "0.001", "-2.5"); the exponent form for
    // magnitudes beyond 10^400.
    std::string plainText() const;
    // digits followed by an exponent ("125e-2"); short for any magnitude.
    std::string scientificText() const;
};

// The plain text of digits * 10^exponent with "." as decimal point: "1200", "0.012", "-2.5".
// The digits have no leading zeros ("0" alone for zero).
std::string plainDigitsText(bool negative, std::string_view digits, long long exponent);

// The shortest text that reads back as the same double ("0.1", "1e+20"); nullopt for NaN and infinities.
std::optional<std::string> shortestText(double value);

}  // namespace core::detail
