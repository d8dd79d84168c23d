#pragma once

#include <compare>

namespace geo {

// One map tile: zoom level and column and row at that level.
struct TileKey {
    int zoom = 0;
    int x = 0;
    int y = 0;
    auto operator<=>(const TileKey&) const = default;
};

}  // namespace geo
