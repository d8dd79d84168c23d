#include "core/UTF8Validation.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

// Calls visit(codePoint) for each character; false on malformed UTF-8 or when visit refuses.
// With skipASCII, runs of eight ASCII bytes are passed over unvisited.
template <bool skipASCII, typename Visit>
bool forEachCodePoint(std::string_view text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        if constexpr (skipASCII) {
            std::uint64_t eight;
            // Four words at a time through long ASCII runs, then word by word.
            for (std::uint64_t words[4]; i + sizeof words <= text.size(); i += sizeof words) {
                std::memcpy(words, text.data() + i, sizeof words);
                if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) break;
            }
            while (i + sizeof eight <= text.size()) {
                std::memcpy(&eight, text.data() + i, sizeof eight);
                if (const std::uint64_t high = eight & 0x8080808080808080ull) {
                    // Straight to the first byte that is not ASCII, where memory order is the word's.
                    if constexpr (std::endian::native == std::endian::little)
                        i += static_cast<size_t>(std::countr_zero(high)) / 8;
                    break;
                }
                i += sizeof eight;
            }
            if (i == text.size()) break;
        }
        auto byte = static_cast<unsigned char>(text[i]);
        std::uint32_t codePoint;
        size_t length;
        if (byte < 0x80) {
            codePoint = byte;
            length = 1;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            codePoint = byte & 0x1F;
            length = 2;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            codePoint = byte & 0x0F;
            length = 3;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            codePoint = byte & 0x07;
            length = 4;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if ((length == 3 && codePoint < 0x800) || (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        if (!visit(codePoint)) return false;
        i += length;
    }
    return true;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    return forEachCodePoint<true>(text, [](std::uint32_t) { return true; });
}

bool isXmlText(std::string_view text) {
    return forEachCodePoint<false>(text, [](std::uint32_t c) {
        if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
        return c != 0xFFFE && c != 0xFFFF;
    });
}

}  // namespace core
