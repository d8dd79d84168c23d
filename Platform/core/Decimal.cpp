/*
 * Does decimal arithmetic on a sign, an integer coefficient of up to 38 digits and a power-of-ten
 * exponent. The operations work out a wide result in 256 bits and pass it to fromWide, which
 * rounds it, strips trailing zeros and checks the exponent range. What was cut off on the way
 * travels along as a sticky bit, so rounding still sees it. Arithmetic that fails returns NaN and
 * says why through the optional status, while parsing and integer conversion return nullopt.
 * Comparison and short text have quick paths that fall back to the wide ones.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/UInt256.h"
#include "core/detail/NumberText.h"

namespace core {

namespace {

using u128 = unsigned __int128;
using Status = Decimal::Status;
using RoundingMode = Decimal::RoundingMode;

void report(Status* status, Status value) {
    if (status) *status = value;
}

// Loss of precision is the mildest outcome; it never hides a worse one.
void reportLoss(Status* status) {
    if (status && *status == Status::Ok) *status = Status::LossOfPrecision;
}

// Whether the magnitude q goes up by one, given what was cut off: the first cut
// digit and whether anything non-zero followed it.
bool roundsAway(RoundingMode mode, bool negative, bool qIsOdd, int cutDigit, bool cutRest) {
    // An exact cut changes nothing in any mode; without this, Up and Down would move exact values.
    if (cutDigit == 0 && !cutRest) return false;
    switch (mode) {
    case RoundingMode::Plain:
        // Halves go away from zero, for either sign. What follows the cut digit can't change the
        // answer.
        return cutDigit >= 5;
    case RoundingMode::Bankers:
        // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.51 gives 3.
        return cutDigit > 5 || (cutDigit == 5 && (cutRest || qIsOdd));
    case RoundingMode::Down:
        // Down is towards negative infinity, not towards zero: -2.1 gives -3 and 2.9 gives 2. Up
        // mirrors it.
        return negative;
    case RoundingMode::Up:
        return !negative;
    }
    return false;
}

}  // namespace

// Builds a Decimal from an exact wide magnitude (plus an optional sticky bit that says
// the true value lies a little above coefficient * 10^exponent), rounding to 38 digits
// and into the exponent range.
Decimal Decimal::fromWide(const UInt256& coefficient, std::int64_t exponent, bool negative, bool sticky,
                          RoundingMode mode, Status* status) {
    UInt256 coef = coefficient;
    // A zero coefficient with the sticky bit is a tiny non-zero value, so it goes on and ends as
    // an underflow.
    if (coef.isZero() && !sticky) return Decimal();

    int drop = std::max(0, coef.decimalDigits() - kMaxDigits);
    // An exponent below the range is raised by cutting more digits. With 12345 at three below the
    // minimum, 345 is cut and 12 remains at the minimum.
    if (exponent + drop < kMinExponent) drop = static_cast<int>(kMinExponent - exponent);
    if (drop > 0) {
        bool rest = sticky;
        // Divides by one power less than the cut, which leaves the first cut digit in the last
        // place. For 12345 and a drop of 3, upper is 123, the cut digit 3 and q 12.
        UInt256 upper = coef.dividedByPowerOf10(drop - 1, rest);
        int cutDigit = upper.remainderBy10();
        UInt256 q = upper.dividedBy10();
        if (cutDigit != 0 || rest) reportLoss(status);
        if (roundsAway(mode, negative, q.isOdd(), cutDigit, rest)) q = q.plusOne();
        coef = q;
        exponent += drop;
        if (coef.decimalDigits() > kMaxDigits) {  // 99...9 rounded up to 10^38
            coef = coef.dividedBy10();
            ++exponent;
        }
    } else if (sticky) {
        reportLoss(status);
    }
    // True zero has returned above, so the value was rounded away entirely. That counts as a
    // failure and not as zero.
    if (coef.isZero()) {
        report(status, Status::Underflow);
        return notANumber();
    }

    // Equal values thus get the same coefficient and exponent: 1200 becomes 12 with the exponent
    // raised by 2. The loop would not end for zero, which has been turned away above.
    while (coef.remainderBy10() == 0) {
        coef = coef.dividedBy10();
        ++exponent;
    }
    // An exponent that is too large can still be held by moving the excess back into the
    // coefficient as zeros: 12 at two above the maximum becomes 1200 at the maximum. It overflows
    // once that needs more than 38 digits. The check also bounds lift before it is narrowed to
    // int.
    if (exponent > kMaxExponent) {
        std::int64_t lift = exponent - kMaxExponent;
        if (coef.decimalDigits() + lift > kMaxDigits) {
            report(status, Status::Overflow);
            return notANumber();
        }
        coef = coef.timesPowerOf10(static_cast<int>(lift));
        exponent = kMaxExponent;
    }

    Decimal result;
    // At most 38 digits are left, and 10^38 is below 2^128, so the low half holds them all.
    result.coefficient_ = coef.low();
    result.exponent_ = static_cast<std::int16_t>(exponent);
    result.negative_ = negative;
    return result;
}

Decimal::Decimal() = default;

Decimal::Decimal(std::int64_t value) : Decimal(value, 0, false) {}

// The two signs combine, so a mantissa of -5 with negative set gives +5. An exponent out of range
// yields NaN with no status to tell why.
Decimal::Decimal(std::int64_t mantissa, int exponent, bool negative) {
    bool sign = negative != (mantissa < 0);
    // Adding 1 before negating keeps INT64_MIN from overflowing: it gives 2^63 - 1, and the last 1
    // is added in 128 bits.
    u128 magnitude = mantissa < 0 ? u128(-(mantissa + 1)) + 1 : u128(mantissa);
    *this = fromWide(UInt256(magnitude), exponent, sign, false, RoundingMode::Plain, nullptr);
}

Decimal Decimal::zero() { return Decimal(); }

Decimal Decimal::one() { return Decimal(1); }

Decimal Decimal::notANumber() {
    Decimal result;
    result.nan_ = true;
    return result;
}

// Quick path for plain notation with up to 18 significant digits. Here nullopt means only that the
// text was not handled; fromString then decides with the full parser whether it is valid.
std::optional<Decimal> Decimal::fromShortText(std::string_view text) {
    constexpr int kShortDigits = 18;  // below 2^63 whatever they are
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t coefficient = 0;
    int digits = 0;
    int fraction = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        if (seenPoint) ++fraction;
        // Leading zeros don't use up the digit limit, though those after the point have already
        // counted as fraction places: "0.0012" gives 12 with exponent -4.
        if (coefficient == 0 && c == '0') continue;
        if (++digits > kShortDigits) return std::nullopt;
        coefficient = coefficient * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!anyDigit || fraction > -kMinExponent) return std::nullopt;
    if (coefficient == 0) return Decimal();
    int exponent = -fraction;
    // Reaches the same form as fromWide without calling it: "1.50" is read as 150 with exponent -2
    // and becomes 15 with exponent -1.
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    Decimal result;
    result.coefficient_ = coefficient;
    result.exponent_ = static_cast<std::int16_t>(exponent);
    result.negative_ = negative;
    return result;
}

// Malformed text and values out of range both give nullopt. Digits beyond the precision are
// rounded and not refused.
std::optional<Decimal> Decimal::fromString(std::string_view text) {
    if (auto quick = fromShortText(text)) return quick;
    if (text == "NaN") return notANumber();
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Keep up to 39 significant digits (one more than fits, for rounding); remember
    // whether anything non-zero came after them.
    UInt256 coef;
    int kept = 0;
    bool sticky = false;
    std::int64_t exponent = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        int digit = c - '0';
        // Leading zeros are not kept, but behind the point they still move it: "0.05" ends as 5
        // with exponent -2.
        if (kept == 0 && digit == 0) {
            if (seenPoint) --exponent;
            continue;
        }
        if (kept <= kMaxDigits) {
            coef = coef.timesPowerOf10(1).plus(UInt256(u128(digit)));
            ++kept;
            if (seenPoint) --exponent;
        } else {
            // Digits past the 39th leave only the sticky bit. Before the point they still add a
            // place each, so the exponent grows instead.
            sticky = sticky || digit != 0;
            if (!seenPoint) ++exponent;
        }
    }
    if (!anyDigit) return std::nullopt;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        // The digits moved the point by at most the text's length, so an exponent capped a
        // little beyond that still tells a value in range from one out of it.
        const auto cap = static_cast<std::int64_t>(text.size()) + kMaxDigits - kMinExponent;
        std::int64_t value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), cap);
        exponent += negativeExponent ? -value : value;
    }
    if (i != text.size()) return std::nullopt;
    // Zero is zero whatever its exponent, so "0e999" is accepted. This has to come before the
    // range check.
    if (coef.isZero()) return Decimal();
    // Far outside the range: nothing to round, and fromWide works with small exponents.
    const std::int64_t top = exponent + kept;
    // The value lies below 10^top and is at least a tenth of it: "123e2" has exponent 2 and 3 kept
    // digits, so top is 5.
    if (top > kMaxExponent + kMaxDigits + 1 || top < kMinExponent - 1) return std::nullopt;

    Status status = Status::Ok;
    Decimal result = fromWide(coef, exponent, negative, sticky, RoundingMode::Plain, &status);
    if (result.isNaN()) return std::nullopt;
    return result;
}

std::string Decimal::toString() const {
    if (nan_) return "NaN";
    return detail::plainDigitsText(negative_, UInt256(coefficient_).toString(), exponent_);
}

bool Decimal::isNaN() const { return nan_; }

bool Decimal::isZero() const { return !nan_ && coefficient_ == 0; }

bool Decimal::isNegative() const { return !nan_ && negative_ && coefficient_ != 0; }

std::strong_ordering Decimal::compare(const Decimal& other) const {
    // NaN equals NaN and sorts below every number, which keeps the order total.
    if (nan_ || other.nan_) return other.nan_ <=> nan_;
    bool leftNegative = isNegative();
    bool rightNegative = other.isNegative();
    if (leftNegative != rightNegative) return rightNegative <=> leftNegative;
    std::strong_ordering magnitude = compareMagnitude(other);
    return leftNegative ? 0 <=> magnitude : magnitude;
}

// Compares in 128 bits when both coefficients and the exponent gap are small; nullopt leaves the
// decision to compareMagnitude. For 1.5 and 1.25 the gap is 1, so 15 is lifted to 150 and compared
// with 125.
std::optional<std::strong_ordering> Decimal::compareShortMagnitude(const Decimal& other) const {
    constexpr u128 kShortLimit = 1'000'000'000'000'000'000u;  // 10^18
    constexpr int kShortGap = 18;
    if (coefficient_ >= kShortLimit || other.coefficient_ >= kShortLimit) return std::nullopt;
    const int gap = exponent_ - other.exponent_;
    if (gap > kShortGap || gap < -kShortGap) return std::nullopt;
    // Both sides below 10^18, lifted by at most 10^18: the aligned values fit in 128 bits.
    u128 left = coefficient_;
    u128 right = other.coefficient_;
    for (int i = 0; i < gap; ++i) left *= 10;
    for (int i = 0; i < -gap; ++i) right *= 10;
    return left <=> right;
}

std::strong_ordering Decimal::compareMagnitude(const Decimal& other) const {
    // Zero has no leading digit, so the position test below would mislead and it is settled first.
    if (coefficient_ == 0 || other.coefficient_ == 0)
        return (coefficient_ != 0) <=> (other.coefficient_ != 0);
    if (auto quick = compareShortMagnitude(other)) return *quick;
    UInt256 left(coefficient_);
    UInt256 right(other.coefficient_);
    // Digits plus exponent give the place of the leading digit: 12 with exponent 1 gives 3, 99
    // with exponent 0 gives 2, so 120 is larger without any scaling.
    int leftTop = left.decimalDigits() + exponent_;
    int rightTop = right.decimalDigits() + other.exponent_;
    if (leftTop != rightTop) return leftTop <=> rightTop;
    // Same leading position: align the exponents (both fit in 38 digits then).
    if (exponent_ > other.exponent_) left = left.timesPowerOf10(exponent_ - other.exponent_);
    else right = right.timesPowerOf10(other.exponent_ - exponent_);
    return left <=> right;
}

// Drops the fraction, so the result goes towards zero: -2.7 gives -2. NaN and values outside the
// 64-bit range give nullopt.
std::optional<std::int64_t> Decimal::toInt64() const {
    if (nan_) return std::nullopt;
    UInt256 magnitude(coefficient_);
    if (exponent_ > 0) {
        // An int64 has at most 19 digits, so this turns away only values that can't fit, and it
        // keeps the scaling below small.
        if (magnitude.decimalDigits() + exponent_ > 20) return std::nullopt;
        magnitude = magnitude.timesPowerOf10(exponent_);
    } else if (exponent_ < 0) {
        bool rest = false;
        magnitude = magnitude.dividedByPowerOf10(-exponent_, rest);
    }
    constexpr u128 limit = u128(1) << 63;
    u128 value = magnitude.low();
    if (!magnitude.fitsIn128() || value > (negative_ ? limit : limit - 1)) return std::nullopt;
    // 2^63 has no positive int64 to negate, so the minimum is returned directly.
    if (negative_) return value == limit ? INT64_MIN : -static_cast<std::int64_t>(value);
    return static_cast<std::int64_t>(value);
}

Decimal Decimal::negated() const {
    Decimal result = *this;
    // Zero keeps its sign, so negating it makes no negative zero.
    if (!nan_ && coefficient_ != 0) result.negative_ = !negative_;
    return result;
}

Decimal Decimal::abs() const {
    Decimal result = *this;
    result.negative_ = false;
    return result;
}

Decimal Decimal::add(const Decimal& other, Status* status) const {
    report(status, Status::Ok);
    if (nan_ || other.nan_) {
        report(status, Status::NaN);
        return notANumber();
    }
    if (coefficient_ == 0) return other;
    if (other.coefficient_ == 0) return *this;

    // a has the larger exponent; it is scaled up to b's exponent. When the gap is wider
    // than the wide integer holds, b's low digits only matter as a sticky bit.
    const Decimal& a = exponent_ >= other.exponent_ ? *this : other;
    const Decimal& b = exponent_ >= other.exponent_ ? other : *this;
    int gap = a.exponent_ - b.exponent_;
    // Capped at 39 places: a coefficient below 10^38 then stays below 10^77, which fits in 256
    // bits with room for the sum. For 1.5 + 0.25 the lift is 1, and 150 + 25 gives 175 with
    // exponent -2.
    int lift = std::min(gap, kMaxDigits + 1);
    bool sticky = false;
    UInt256 big = UInt256(a.coefficient_).timesPowerOf10(lift);
    UInt256 small = UInt256(b.coefficient_).dividedByPowerOf10(gap - lift, sticky);
    std::int64_t exponent = std::int64_t(a.exponent_) - lift;

    if (a.negative_ == b.negative_)
        return fromWide(big.plus(small), exponent, a.negative_, sticky, RoundingMode::Plain, status);

    // Different signs: subtract the smaller magnitude. With a sticky bit, b was cut off
    // and a is the larger: a - b = (big - small - 1) + (something in 0...1).
    bool aLarger = (big <=> small) >= 0;
    // Taking one more off turns "a little less" into the "a little above" that fromWide expects.
    // If big is 1000 and b is really 2.3, small is 2, and 997 plus the sticky bit stands for
    // 997.7.
    if (sticky) return fromWide(big.minus(small).minus(UInt256(u128(1))), exponent, a.negative_, true,
                                RoundingMode::Plain, status);
    if (big == small) return Decimal();
    return aLarger ? fromWide(big.minus(small), exponent, a.negative_, false, RoundingMode::Plain, status)
                   : fromWide(small.minus(big), exponent, b.negative_, false, RoundingMode::Plain, status);
}

Decimal Decimal::subtract(const Decimal& other, Status* status) const {
    if (other.nan_) {
        report(status, Status::NaN);
        return notANumber();
    }
    return add(other.negated(), status);
}

Decimal Decimal::multiply(const Decimal& other, Status* status) const {
    report(status, Status::Ok);
    if (nan_ || other.nan_) {
        report(status, Status::NaN);
        return notANumber();
    }
    // Two 38-digit coefficients give at most 76 digits, so the product is exact and the one
    // rounding happens in fromWide.
    UInt256 product = UInt256::product(coefficient_, other.coefficient_);
    return fromWide(product, std::int64_t(exponent_) + other.exponent_, negative_ != other.negative_, false,
                    RoundingMode::Plain, status);
}

Decimal Decimal::divide(const Decimal& other, Status* status, RoundingMode mode) const {
    report(status, Status::Ok);
    if (nan_ || other.nan_) {
        report(status, Status::NaN);
        return notANumber();
    }
    if (other.coefficient_ == 0) {
        report(status, Status::DivideByZero);
        return notANumber();
    }
    if (coefficient_ == 0) return Decimal();

    // Scale the dividend so that the quotient has at least 39 digits: one to round on.
    UInt256 divisor(other.coefficient_);
    UInt256 dividend(coefficient_);
    // For 1/3 the lift is 39: the quotient is 39 threes with exponent -39, and the remainder sets
    // the sticky bit. For 1/4 it is 25 followed by zeros, which fromWide strips without loss.
    int lift = kMaxDigits + 1 + divisor.decimalDigits() - dividend.decimalDigits();
    dividend = dividend.timesPowerOf10(lift);
    u128 remainder = 0;
    UInt256 quotient = dividend.dividedBy(other.coefficient_, remainder);
    std::int64_t exponent = std::int64_t(exponent_) - other.exponent_ - lift;
    return fromWide(quotient, exponent, negative_ != other.negative_, remainder != 0, mode, status);
}

Decimal Decimal::multiplyByPowerOf10(int power, Status* status) const {
    report(status, Status::Ok);
    if (nan_) {
        report(status, Status::NaN);
        return notANumber();
    }
    if (coefficient_ == 0) return Decimal();
    return fromWide(UInt256(coefficient_), std::int64_t(exponent_) + power, negative_, false, RoundingMode::Plain,
                    status);
}

// Scale counts the decimals to keep, and a negative one rounds to the left of the point: 1250 at
// scale -2 is 125 with exponent 1, cut by one digit to 12, and rounds in Plain mode to 1300.
Decimal Decimal::rounded(int scale, RoundingMode mode, Status* status) const {
    report(status, Status::Ok);
    if (nan_) {
        report(status, Status::NaN);
        return notANumber();
    }
    std::int64_t target = -std::int64_t(scale);
    if (exponent_ >= target || coefficient_ == 0) return *this;

    std::int64_t cut = target - exponent_;
    bool rest = false;
    // A cut of 1000 places already empties a 38-digit coefficient, so the cap changes no result;
    // it keeps the distance within an int.
    UInt256 upper = UInt256(coefficient_).dividedByPowerOf10(static_cast<int>(std::min<std::int64_t>(cut - 1, 1000)), rest);
    int cutDigit = upper.remainderBy10();
    UInt256 q = upper.dividedBy10();
    if (roundsAway(mode, negative_, q.isOdd(), cutDigit, rest)) q = q.plusOne();
    if (q.isZero()) return Decimal();
    // The digits cut above were asked for and are not reported as a loss of precision; the status
    // tells only what fromWide found, such as an overflow.
    Status local = Status::Ok;
    Decimal result = fromWide(q, target, negative_, false, mode, &local);
    report(status, local);
    return result;
}

}  // namespace core
