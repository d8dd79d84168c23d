#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "oauth/Parameter.h"

namespace oauth {

// Percent-encoding as OAuth 1.0a requires: every byte but the unreserved letters,
// digits and "-._~" becomes "%XX" with upper-case hexadecimal digits.
std::string percentEncode(std::string_view text);

// "name=value&..." with both sides percent-encoded; empty values keep their "=".
std::string encodeForm(const Parameters& parameters);

// Reads application/x-www-form-urlencoded text (a token reply, a query, a form
// body): pairs split at "&", name and value at the first "=", "+" read as a blank.
// A pair without "=" has an empty value; empty pairs are skipped. nullopt when an
// escape is malformed or the bytes are not UTF-8.
std::optional<Parameters> decodeForm(std::string_view text);

// The same, with names and values left as the octets their escapes encode, UTF-8 or
// not (what a signature covers); nullopt only when an escape is malformed.
std::optional<Parameters> decodeFormOctets(std::string_view text);

}  // namespace oauth
