/*
 * Offers stateless text and file digests, identifiers, and a repeating-key XOR that works on
 * UTF-16 units.
 */
#include "VuzoRed/APCrypto.h"

#include <cstring>

#include "core/Digest.h"
#include "core/Random.h"
#include "core/UTF16.h"

std::string APCrypto::md5ForString(const std::string& text) {
    return core::md5Hex(std::string_view(text.c_str(), std::strlen(text.c_str())), core::HexCase::Upper);
}

std::string APCrypto::md5ForFileAtPath(const std::string& path) {
    return core::md5HexOfFile(path, core::HexCase::Lower).value_or("ERROR GETTING FILE MD5");
}

std::string APCrypto::stringWithUUID() { return core::makeUUIDString(); }

std::string APCrypto::stringByPerformingXOR(const std::string& text, const std::string& key) {
    std::u16string keyUnits = core::toUTF16(key);
    // Returning here also keeps the modulo below from dividing by zero.
    if (keyUnits.empty()) return text;
    std::u16string units = core::toUTF16(text);
    // The key repeats: with text "abc" and key "xy", the pairs are a^x, b^y and c^x, the first
    // giving 0x61 ^ 0x78 = 0x19.
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(units[i] ^ keyUnits[i % keyUnits.size()]);
    return core::fromUTF16(units);
}
