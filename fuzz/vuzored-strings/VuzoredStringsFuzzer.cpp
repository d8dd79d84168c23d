/*
 * Runs arbitrary bytes through four string helpers and traps if entity decoding turns valid UTF-8
 * into invalid UTF-8. Input that was invalid from the start is exempt from that check. The other
 * three helpers have their results dropped, and the newline remover works on the decoded text.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VuzoRed/NSStringExtension.h"
#include "VuzoRed/NSStringRM.h"

namespace {

// Well-formed UTF-8 without surrogates or values past U+10FFFF.
bool isValidUTF8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
        // such as 0x80 gives 0 and is refused.
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum 0x80.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string decoded = NSStringRM::stringByDecodingXMLEntities(input);
    // Decoding never makes valid text invalid, whatever the references say.
    if (isValidUTF8(input) && !isValidUTF8(decoded)) __builtin_trap();
    (void)NSStringExtension::stringByRemovingMarkup(input);
    (void)NSStringRM::stringByStrippingTags(input);
    (void)NSStringRM::stringByRemovingNewLinesAndWhitespace(decoded);
    return 0;
}
