/*
 * Converts bytes to and from Base64 with OpenSSL's block functions, adding the whitespace,
 * alphabet and padding checks and the length corrections around them.
 */
#include "core/detail/Base64.h"

#include <openssl/evp.h>

namespace core::detail {

std::string base64Encode(const Data& bytes) {
    if (bytes.empty()) return {};
    // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8. The
    // terminating zero that OpenSSL adds lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<Data> base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/' || c == '=';
        if (!valid) return std::nullopt;
        compact += c;
    }
    if (compact.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    size_t firstPad = compact.find('=');
    if (firstPad != std::string::npos) {
        padding = compact.size() - firstPad;
        // Padding is at most two characters and nothing may follow it.
        if (padding > 2 || compact.find_first_not_of('=', firstPad) != std::string::npos) return std::nullopt;
    }
    if (compact.empty()) return Data{};
    Data bytes(compact.size() / 4 * 3);
    int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                  static_cast<int>(compact.size()));
    if (decoded < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3, less 2 leaves 1.
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return bytes;
}

}  // namespace core::detail
