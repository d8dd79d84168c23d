#pragma once

#include <cstdint>

// Eight bytes read as one word, searched for a byte value all at once.
class WordBytes {
public:
    // The high bit set in each byte of the word that equals `byte`; bytes above the first
    // such byte may be marked wrongly, the lowest mark is always right.
    static constexpr std::uint64_t equalTo(std::uint64_t word, unsigned char byte) {
        const std::uint64_t differs = word ^ (0x0101010101010101ull * byte);
        return (differs - 0x0101010101010101ull) & ~differs & 0x8080808080808080ull;
    }
    // Whether any byte of the word is `byte`.
    static constexpr bool contain(std::uint64_t word, unsigned char byte) { return equalTo(word, byte) != 0; }
};
