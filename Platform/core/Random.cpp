/*
 * Fills byte buffers from OpenSSL's random generator and shapes sixteen such bytes into a UUID
 * string.
 */
#include "core/Random.h"

#include <openssl/rand.h>

#include "core/Assert.h"
#include "core/Digest.h"

namespace core {

std::vector<std::uint8_t> randomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    if (count > 0) {
        const bool filled = RAND_bytes(bytes.data(), static_cast<int>(count)) == 1;
        SOLVRA_ASSERT(filled, "the random source failed");
    }
    return bytes;
}

std::string makeUUIDString() {
    std::vector<std::uint8_t> bytes = randomBytes(16);
    // The version and variant bits replace random ones: 0xFF in byte 6 becomes 0x4F, and 0xFF in
    // byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    const std::string hex = hexString(bytes, HexCase::Upper);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace core
