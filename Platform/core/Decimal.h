#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class UInt256;

// A base-10 number as the phone's decimal numbers are: a coefficient of up to 38
// significant digits, an exponent in -128...127, a sign, and a NaN ("not a number").
// Arithmetic is exact where the result fits in 38 digits; division rounds at the
// 38th digit. No binary floating point is used anywhere inside.
class Decimal {
public:
    // Plain: half away from zero. Down: toward minus infinity. Up: toward plus infinity.
    // Bankers: half to even. The value is always kept in canonical form (no trailing
    // zeros in the coefficient, zero is positive with exponent 0).
    enum class RoundingMode { Plain, Down, Up, Bankers };
    enum class Status { Ok, LossOfPrecision, Overflow, Underflow, DivideByZero, NaN };

    static constexpr int kMaxDigits = 38;
    static constexpr int kMinExponent = -128;
    static constexpr int kMaxExponent = 127;

    Decimal();  // zero
    Decimal(std::int64_t value);  // NOLINT: integers convert implicitly, as literals do
    Decimal(std::int64_t mantissa, int exponent, bool negative = false);  // NaN when out of range

    static Decimal zero();
    static Decimal one();
    static Decimal notANumber();

    // Plain digits with "." as decimal point and an optional exponent ("1.5", "-0.25",
    // "1e-3"), independent of the C++ locale, and "NaN". More than 38 significant digits
    // are rounded half away from zero. nullopt for anything else, also for a value
    // beyond the exponent range.
    static std::optional<Decimal> fromString(std::string_view text);
    // Shortest plain text: "0.3", "-12", "1000"; "NaN" for not-a-number.
    std::string toString() const;

    bool isNaN() const;
    bool isZero() const;
    bool isNegative() const;

    // Arithmetic. Each reports through status when given; a result that cannot be
    // represented is NaN with Overflow, Underflow or DivideByZero, never a wrong number.
    Decimal add(const Decimal& other, Status* status = nullptr) const;
    Decimal subtract(const Decimal& other, Status* status = nullptr) const;
    Decimal multiply(const Decimal& other, Status* status = nullptr) const;
    Decimal divide(const Decimal& other, Status* status = nullptr,
                   RoundingMode mode = RoundingMode::Plain) const;
    Decimal multiplyByPowerOf10(int power, Status* status = nullptr) const;
    Decimal negated() const;
    Decimal abs() const;
    // Rounds to `scale` digits after the decimal point.
    Decimal rounded(int scale, RoundingMode mode, Status* status = nullptr) const;

    Decimal operator+(const Decimal& other) const { return add(other); }
    Decimal operator-(const Decimal& other) const { return subtract(other); }
    Decimal operator*(const Decimal& other) const { return multiply(other); }
    Decimal operator/(const Decimal& other) const { return divide(other); }
    Decimal operator-() const { return negated(); }

    // Numeric comparison: 1.0 == 1. NaN compares equal only to NaN and below every number.
    std::strong_ordering compare(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return compare(other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const { return compare(other); }

    // Integer part, truncated toward zero; nullopt for NaN or out of range.
    std::optional<std::int64_t> toInt64() const;

    // The raw parts (value = (-1)^negative * coefficient * 10^exponent).
    unsigned __int128 coefficient() const { return coefficient_; }
    int exponent() const { return exponent_; }

private:
    // The common short form (no exponent, at most 18 significant digits) without wide
    // arithmetic; nullopt for any other text, which fromString reads the long way.
    static std::optional<Decimal> fromShortText(std::string_view text);
    static Decimal fromWide(const UInt256& coefficient, std::int64_t exponent, bool negative, bool sticky,
                            RoundingMode mode, Status* status);
    std::strong_ordering compareMagnitude(const Decimal& other) const;
    // Without wide arithmetic when both coefficients are below 10^18 and the exponents are at
    // most 18 apart; nullopt otherwise.
    std::optional<std::strong_ordering> compareShortMagnitude(const Decimal& other) const;

    unsigned __int128 coefficient_ = 0;
    std::int16_t exponent_ = 0;
    bool negative_ = false;
    bool nan_ = false;
};

}  // namespace core
