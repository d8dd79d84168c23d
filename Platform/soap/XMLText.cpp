/*
 * Produces the pieces of XML text from which envelopes are built. Text is decoded one code point
 * at a time and escaped or replaced as needed, while element names are only checked, not repaired.
 */
#include "soap/XMLText.h"

#include <unicode/utf8.h>

#include <cctype>

#include "core/Assert.h"

namespace soap {

namespace {

bool allowedInXML(UChar32 c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string escapeText(std::string_view text) {
    std::string out;
    // A starting size only; escaping can lengthen the text, as when "A&B" grows from 3 to 7 bytes.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        // Moves i past the sequence just read and sets c negative when it is ill-formed, so the
        // loop always advances.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || !allowedInXML(c)) {
            out += "\xEF\xBF\xBD";
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Copies the original bytes from start up to i, so a two-byte character passes through
        // unchanged.
        default: out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
        }
    }
    return out;
}

bool isElementName(std::string_view name) {
    if (name.empty()) return false;
    // The character functions are undefined for negative values, hence the unsigned char.
    auto first = static_cast<unsigned char>(name.front());
    if (!std::isalpha(first) && first != '_') return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string textElement(std::string_view name, std::string_view text) {
    SOLVRA_ASSERT(isElementName(name), "not an element name");
    std::string element = "<";
    element.append(name).append(">").append(escapeText(text)).append("</").append(name).append(">");
    return element;
}

}  // namespace soap
