#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace core {

// An unsigned 256-bit integer: the exact intermediate of Decimal arithmetic (a product
// of two 38-digit coefficients, a dividend scaled for 39 quotient digits). Operations
// that could exceed 256 bits are only called where the caller knows they fit.
class UInt256 {
public:
    constexpr UInt256() = default;
    constexpr explicit UInt256(unsigned __int128 value)
        : limbs_{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0, 0} {}

    static UInt256 product(unsigned __int128 a, unsigned __int128 b);

    bool isZero() const { return (limbs_[0] | limbs_[1] | limbs_[2] | limbs_[3]) == 0; }
    bool isOdd() const { return (limbs_[0] & 1) != 0; }
    bool fitsIn128() const { return (limbs_[2] | limbs_[3]) == 0; }
    unsigned __int128 low() const { return (static_cast<unsigned __int128>(limbs_[1]) << 64) | limbs_[0]; }
    int bitLength() const;
    // Number of decimal digits; 0 for zero.
    int decimalDigits() const;

    UInt256 plus(const UInt256& other) const;
    UInt256 minus(const UInt256& other) const;  // other must not be larger
    UInt256 plusOne() const { return plus(UInt256(1)); }
    constexpr UInt256 times(std::uint64_t factor) const {
        UInt256 result;
        unsigned __int128 carry = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            unsigned __int128 part = static_cast<unsigned __int128>(limbs_[i]) * factor + carry;
            result.limbs_[i] = static_cast<std::uint64_t>(part);
            carry = part >> 64;
        }
        return result;
    }
    UInt256 timesPowerOf10(int power) const;

    // Quotient by a small divisor; the remainder goes to `remainder`.
    UInt256 dividedBy(std::uint64_t divisor, std::uint64_t& remainder) const;
    UInt256 dividedBy(unsigned __int128 divisor, unsigned __int128& remainder) const;
    // Truncating division by 10^power; sets `inexact` when a non-zero remainder was
    // cut off (and leaves it alone otherwise).
    UInt256 dividedByPowerOf10(int power, bool& inexact) const;
    UInt256 dividedBy10() const;
    int remainderBy10() const;

    std::string toString() const;

    std::strong_ordering operator<=>(const UInt256& other) const;
    bool operator==(const UInt256& other) const = default;

private:
    std::array<std::uint64_t, 4> limbs_{};  // least significant first
};

}  // namespace core
