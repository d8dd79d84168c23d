#pragma once

#include <string>
#include <string_view>

namespace soap {

// Text as XML character data, escaped once: "&" "<" ">" and the double quote become
// entity references. Bytes that are not UTF-8, and characters XML 1.0 does not
// allow (most control characters), become U+FFFD, so the result is always well formed.
std::string escapeText(std::string_view text);

// "<name>escaped text</name>".
std::string textElement(std::string_view name, std::string_view text);

// Whether the text can stand as an element name here (ASCII letters, digits, "_",
// "-" and "."; not starting with a digit, "-" or ".").
bool isElementName(std::string_view name);

}  // namespace soap
