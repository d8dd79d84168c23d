#pragma once

#include <compare>
#include <string_view>

namespace core {

// Case-insensitive comparison by Unicode case folding, code point order otherwise.
std::weak_ordering caseInsensitiveCompare(std::string_view a, std::string_view b);

// Comparison by a locale's collation rules ("nb_NO" orders "Æ" < "Ø" < "Å" after "Z").
// Secondary strength, the default, ignores case and tells accents apart; tertiary
// tells case apart as well.
enum class CollationStrength { Primary, Secondary, Tertiary };
std::weak_ordering localizedCompare(std::string_view a, std::string_view b, const char* locale,
                                    CollationStrength strength = CollationStrength::Secondary);

}  // namespace core
