#pragma once

#include <compare>
#include <cstddef>
#include <string>

namespace ui {

// A row in a section of a table (or a row in a component of a picker).
struct IndexPath {
    std::size_t section = 0;
    std::size_t row = 0;

    static IndexPath forRow(std::size_t row, std::size_t section) { return {section, row}; }
    auto operator<=>(const IndexPath&) const = default;
    std::string description() const { return "[" + std::to_string(section) + ", " + std::to_string(row) + "]"; }
};

}  // namespace ui
