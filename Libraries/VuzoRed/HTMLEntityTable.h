#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The 252 named character references of HTML 4.01.
class HTMLEntityTable {
public:
    static constexpr std::size_t kLongestName = 8;
    // The code point of a name (case-sensitive, without "&" and ";").
    static std::optional<char32_t> codePointForName(std::string_view name);
};
