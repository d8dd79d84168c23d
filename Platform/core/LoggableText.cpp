#include "core/LoggableText.h"

#include <cstdint>

namespace core {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                          : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // No overlong forms, surrogates or code points past U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    return length;
}

bool isControl(std::string_view sequence) {
    const auto lead = static_cast<std::uint8_t>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    return sequence.size() == 2 && lead == 0xC2 && static_cast<std::uint8_t>(sequence[1]) <= 0x9F;
}

void appendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
}

}  // namespace

std::string loggableText(std::string_view text, std::size_t maxLength) {
    const bool cut = text.size() > maxLength;
    std::string out;
    out.reserve(std::min(text.size(), maxLength) + 8);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = sequenceLength(text.substr(at));
        if (at + std::max<std::size_t>(length, 1) > maxLength) break;
        if (length == 0) {
            appendEscaped(out, text.substr(at, 1));
            at += 1;
            continue;
        }
        std::string_view sequence = text.substr(at, length);
        if (isControl(sequence)) appendEscaped(out, sequence);
        else out += sequence;
        at += length;
    }
    if (cut) out += "...";
    return out;
}

std::string loggableURL(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    // "scheme://user:password@host/...": the authority ends at the first "/" after "//".
    if (auto authority = url.find("://"); authority != std::string_view::npos) {
        const std::size_t start = authority + 3;
        const std::size_t end = std::min(url.find('/', start), url.size());
        const std::size_t at = url.substr(start, end - start).rfind('@');
        if (at != std::string_view::npos) {
            std::string without(url.substr(0, start));
            without += url.substr(start + at + 1);
            return loggableText(without);
        }
    }
    return loggableText(url);
}

}  // namespace core
