#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

// Value encodings of vCard properties.
namespace contacts::vcardencoding {

// "=XX" becomes its byte; a "=" that does not start a valid escape stays as it is.
std::string decodeQuotedPrintable(std::string_view text);

// The bytes in the named character set converted to UTF-8; nullopt for a set nobody knows.
std::optional<std::string> toUtf8(std::string_view bytes, std::string_view charset);

// Text with no declared character set: UTF-8 when it is, else read as Windows-1252
// (the Latin-1 superset older writers use).
std::string guessToUtf8(std::string_view bytes);

// Base64 with line breaks and blanks in it and the padding possibly left off.
std::optional<core::Data> decodeBase64(std::string_view text);

// The bytes of a "data:" URI (RFC 2397): Base64 after ";base64", else percent-encoded
// octets. nullopt when it is neither.
std::optional<core::Data> decodeDataURI(std::string_view uri);

}  // namespace contacts::vcardencoding
