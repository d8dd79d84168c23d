#pragma once

#include <cstddef>

namespace core {

// A span of text as (location, length), counted in UTF-16 code units as the
// platform's text ranges are.
struct Range {
    std::size_t location = 0;
    std::size_t length = 0;

    constexpr std::size_t end() const { return location + length; }
    constexpr bool operator==(const Range&) const = default;
};

}  // namespace core
