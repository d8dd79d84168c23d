#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class PercentEscapeSet {
    // Escapes what may not stand in a URL: controls, blank, non-ASCII bytes, '"', '%',
    // '<', '>', '\\', '^', '`', '{', '|', '}'. Delimiters such as "/", "?", "&", "=",
    // "#" and "+" stay as they are.
    IllegalInURL,
    // Escapes the above and also "!*'();:@&=+$,/?%#[]": only letters, digits and
    // "-._~" stay, which is the form for one query name or value.
    IllegalAndReserved,
};

// The UTF-8 bytes of the text with "%XX" (upper-case hexadecimal) for each escaped byte.
std::string addPercentEscapes(std::string_view utf8, PercentEscapeSet set = PercentEscapeSet::IllegalInURL);

// The text with every "%XX" replaced by its byte. nullopt when an escape is malformed
// ("%4", "%G0") or the bytes are not valid UTF-8. '+' stays '+'.
std::optional<std::string> removePercentEscapes(std::string_view text);

// The same for octets that need not be text: only a malformed escape gives nullopt.
std::optional<std::string> removePercentEscapesToOctets(std::string_view text);

}  // namespace core
