#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

// Base64 for the property-list reader and writer. Private to core; to be folded into the
// public digest and Base64 helpers once they exist.
namespace core::detail {

std::string base64Encode(const Data& bytes);
// Standard alphabet with padding; whitespace anywhere is skipped. nullopt for anything else.
std::optional<Data> base64Decode(std::string_view text);

}  // namespace core::detail
