/*
 * Does arithmetic on unsigned 256-bit integers held as four 64-bit limbs, the least significant
 * first. Intermediate sums, products and remainders use the compiler's 128-bit type, which holds
 * the carry out of a limb. Scaling by powers of ten and printing work in steps of 10^19, so that
 * each step needs only a 64-bit factor or divisor.
 */
#include "core/UInt256.h"

#include <algorithm>
#include <bit>

namespace core {

namespace {

using u128 = unsigned __int128;

// The largest power of ten that fits in 64 bits.
constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000ULL;

constexpr std::array<std::uint64_t, 20> kSmallPowersOf10 = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// 10^0 ... 10^77, every power of ten below 2^256.
constexpr std::array<UInt256, 78> kPowersOf10 = [] {
    std::array<UInt256, 78> powers{};
    powers[0] = UInt256(1);
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1].times(10);
    return powers;
}();

}  // namespace

// Schoolbook multiplication on 64-bit halves. The result is exact, because the product of two
// 128-bit values fits in 256 bits.
UInt256 UInt256::product(u128 a, u128 b) {
    std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
    std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
    u128 p00 = u128(a0) * b0;
    u128 p01 = u128(a0) * b1;
    u128 p10 = u128(a1) * b0;
    u128 p11 = u128(a1) * b1;

    UInt256 result;
    result.limbs_[0] = static_cast<std::uint64_t>(p00);
    // Three values below 2^64 are added here, so the sum cannot overflow 128 bits, and its upper
    // half carries into the next limb.
    u128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    result.limbs_[1] = static_cast<std::uint64_t>(middle);
    u128 high = (middle >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
    result.limbs_[2] = static_cast<std::uint64_t>(high);
    result.limbs_[3] = static_cast<std::uint64_t>(high >> 64);
    return result;
}

// The position of the highest set bit plus one, and 0 for zero. For 2^64 limb 1 holds 1, giving 64
// + 64 - 63 = 65.
int UInt256::bitLength() const {
    for (int i = 3; i >= 0; --i) {
        if (limbs_[i] != 0) return i * 64 + 64 - std::countl_zero(limbs_[i]);
    }
    return 0;
}

int UInt256::decimalDigits() const {
    int bits = bitLength();
    if (bits == 0) return 0;
    // Both 999 and 1000 have 10 bits, so the estimate is 12330 >> 12 = 3. Only 1000 reaches 10^3,
    // which gives 3 and 4 digits. At 256 bits the estimate is 77, the last index of the table.
    int estimate = (bits * 1233) >> 12;  // floor(bits * log10(2)), at most one too small
    return estimate + (*this >= kPowersOf10[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// The carry out of the top limb is dropped, so the sum wraps modulo 2^256.
UInt256 UInt256::plus(const UInt256& other) const {
    UInt256 result;
    u128 carry = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        u128 sum = u128(limbs_[i]) + other.limbs_[i] + carry;
        result.limbs_[i] = static_cast<std::uint64_t>(sum);
        carry = sum >> 64;
    }
    return result;
}

// Wraps modulo 2^256 when the other value is larger.
UInt256 UInt256::minus(const UInt256& other) const {
    UInt256 result;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint64_t a = limbs_[i], b = other.limbs_[i];
        std::uint64_t difference = a - b - borrow;
        // Equal limbs borrow only when the limb below already did.
        borrow = (a < b || (a == b && borrow)) ? 1 : 0;
        result.limbs_[i] = difference;
    }
    return result;
}

// A power of 25 multiplies by 10^19 and then by 10^6. Zero or a negative power returns the value
// unchanged.
UInt256 UInt256::timesPowerOf10(int power) const {
    UInt256 result = *this;
    for (; power >= 19; power -= 19) result = result.times(kTenTo19);
    return power > 0 ? result.times(kSmallPowersOf10[static_cast<std::size_t>(power)]) : result;
}

// Long division from the top limb down. The rest stays below the divisor, so each partial quotient
// fits in one limb. The divisor must not be zero.
UInt256 UInt256::dividedBy(std::uint64_t divisor, std::uint64_t& remainder) const {
    UInt256 result;
    u128 rest = 0;
    for (int i = 3; i >= 0; --i) {
        u128 current = (rest << 64) | limbs_[static_cast<std::size_t>(i)];
        result.limbs_[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(current / divisor);
        rest = current % divisor;
    }
    remainder = static_cast<std::uint64_t>(rest);
    return result;
}

UInt256 UInt256::dividedBy(u128 divisor, u128& remainder) const {
    if ((divisor >> 64) == 0) {
        std::uint64_t small = 0;
        UInt256 result = dividedBy(static_cast<std::uint64_t>(divisor), small);
        remainder = small;
        return result;
    }
    // Shift and subtract, one bit at a time; the running remainder stays below the
    // divisor, so it fits in 128 bits but for the carry out of the shift.
    UInt256 result;
    u128 rest = 0;
    for (int bit = bitLength() - 1; bit >= 0; --bit) {
        bool carry = (rest >> 127) != 0;
        std::uint64_t next = (limbs_[static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1;
        rest = (rest << 1) | next;
        // A carry means the true remainder is 2^128 plus rest, which exceeds any divisor. The
        // unsigned subtraction wraps back to the right value, because the true difference is below
        // the divisor.
        if (carry || rest >= divisor) {
            rest -= divisor;
            result.limbs_[static_cast<std::size_t>(bit / 64)] |= std::uint64_t(1) << (bit % 64);
        }
    }
    remainder = rest;
    return result;
}

// Rounds down and sets inexact when digits are lost: 1234 with power 2 gives 12 and true. The flag
// is never cleared, so it can gather the result of several calls, and the caller must initialize
// it.
UInt256 UInt256::dividedByPowerOf10(int power, bool& inexact) const {
    if (power <= 0) return *this;
    // 10^78 is above 2^256, so the quotient is zero and any nonzero value loses digits.
    if (power >= static_cast<int>(kPowersOf10.size())) {
        inexact = inexact || !isZero();
        return UInt256();
    }
    UInt256 result = *this;
    std::uint64_t remainder = 0;
    // Dividing in steps gives the same quotient as one division, and a nonzero remainder in any
    // step means the whole was inexact.
    for (; power >= 19; power -= 19) {
        result = result.dividedBy(kTenTo19, remainder);
        inexact = inexact || remainder != 0;
    }
    if (power > 0) {
        result = result.dividedBy(kSmallPowersOf10[static_cast<std::size_t>(power)], remainder);
        inexact = inexact || remainder != 0;
    }
    return result;
}

UInt256 UInt256::dividedBy10() const {
    std::uint64_t remainder = 0;
    return dividedBy(std::uint64_t(10), remainder);
}

int UInt256::remainderBy10() const {
    // 2^64 = 6 (mod 10), so each limb contributes limb * 6^i.
    u128 sum = 0;
    // The weight goes 1, 6, 6, 6. For 2^64 only limb 1 is set, to 1, so the sum is 6, the last
    // digit of 18446744073709551616.
    u128 weight = 1;
    for (std::size_t i = 0; i < 4; ++i) {
        sum += u128(limbs_[i] % 10) * weight;
        weight = weight * 6 % 10;
    }
    return static_cast<int>(sum % 10);
}

std::string UInt256::toString() const {
    // A value in the lowest limb prints without wide division.
    if (limbs_[1] == 0 && limbs_[2] == 0 && limbs_[3] == 0) return std::to_string(limbs_[0]);
    std::string digits;
    UInt256 rest = *this;
    while (!rest.isZero()) {
        std::uint64_t chunk = 0;
        rest = rest.dividedBy(kTenTo19, chunk);
        // Digits are gathered from the lowest up. While higher digits remain, the chunk is padded
        // to 19 places: for 10^20 the first chunk is 0 and writes 19 zeros, then the chunk 10
        // writes 0 and 1. The top chunk stops at its last nonzero digit, which avoids leading
        // zeros.
        for (int i = 0; i < 19 && (chunk != 0 || !rest.isZero()); ++i) {
            digits += static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// The highest limb that differs decides, so the comparison runs from the top down.
std::strong_ordering UInt256::operator<=>(const UInt256& other) const {
    for (int i = 3; i >= 0; --i) {
        auto index = static_cast<std::size_t>(i);
        if (limbs_[index] != other.limbs_[index]) return limbs_[index] <=> other.limbs_[index];
    }
    return std::strong_ordering::equal;
}

}  // namespace core
