#pragma once

#include <string>
#include <string_view>

namespace core {

// The ICU locale for a locale identifier as callers write it. A few identifiers in use
// name no locale ICU has data for ("no_NB" is Norwegian Bokmål in Norway, "en_EN"
// plain English); they are mapped to the ones meant. Everything else passes unchanged.
std::string icuLocaleIdentifier(std::string_view identifier);

}  // namespace core
