#include "core/LocaleIdentifier.h"

#include <array>
#include <utility>

namespace core {

std::string icuLocaleIdentifier(std::string_view identifier) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAliases = {{
        {"no_NB", "nb_NO"},
        {"no-NB", "nb_NO"},
        {"en_EN", "en_US"},
        {"en-EN", "en_US"},
    }};
    for (const auto& [alias, icu] : kAliases) {
        if (identifier == alias) return std::string(icu);
    }
    return std::string(identifier);
}

}  // namespace core
