#pragma once

#include <cstddef>

namespace store {

// A row in a section, as lists and tables address their rows.
struct IndexPath {
    size_t section = 0;
    size_t row = 0;

    bool operator==(const IndexPath&) const = default;
};

}  // namespace store
