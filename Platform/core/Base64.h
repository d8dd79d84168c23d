#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Standard Base64 (RFC 4648, "+" and "/", "=" padding, no line breaks).
std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);

// nullopt for anything but canonical padded Base64: a character outside the
// alphabet (white space included), a length not a multiple of 4, misplaced "=",
// or non-zero bits after the last byte.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace core
