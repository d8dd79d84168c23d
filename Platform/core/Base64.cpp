/*
 * Wraps OpenSSL's block coder for Base64, adding a strict check before decoding and correcting the
 * lengths it reports.
 */
#include "core/Base64.h"

#include <openssl/evp.h>

namespace core {

namespace {

// Gives a character's six-bit value, or -1 outside the alphabet; "=" is outside it too, so padding
// in the middle of the text is refused.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// OpenSSL's decoder skips white space and tolerates odd padding, so the text is
// checked to be canonical first.
bool isCanonical(std::string_view text, std::size_t& padding) {
    if (text.size() % 4 != 0) return false;
    padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::size_t data = text.size() - padding;
    for (std::size_t i = 0; i < data; ++i) {
        if (sextet(text[i]) < 0) return false;
    }
    // Empty text ends here and is accepted.
    if (padding == 0 || data == 0) return padding == 0;
    // One "=" leaves two unused bits in the last character, two leave four, and they must be zero.
    // "QQ==" passes because Q is 16 (010000), while "QR==" fails because R is 17.
    const int last = sextet(text[data - 1]);
    return padding == 1 ? (last & 0x03) == 0 : (last & 0x0F) == 0;
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that OpenSSL
    // appends: 4 bytes need 9, and the resize below cuts that to 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string base64Encode(std::string_view bytes) {
    return base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    std::size_t padding = 0;
    if (!isCanonical(text, padding)) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 1);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // OpenSSL counts three bytes for every four characters, padding included, so "QQ==" reports 3
    // and is cut to 1.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

}  // namespace core
