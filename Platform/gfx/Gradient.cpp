/*
 * Pairs colours with locations and keeps them as stops sorted from 0 to 1.
 */
#include "gfx/Gradient.h"

#include <algorithm>

namespace gfx {

Gradient::Gradient(std::vector<Color> colors, std::vector<double> locations) {
    const bool evenly = locations.size() != colors.size();
    for (size_t i = 0; i < colors.size(); ++i) {
        // Three colours spread evenly land at 0, 0.5 and 1.
        double location = evenly ? (colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0.0) : locations[i];
        stops_.push_back({std::clamp(location, 0.0, 1.0), colors[i]});
    }
    // Stable, so colours at equal locations keep their given order.
    std::stable_sort(stops_.begin(), stops_.end(), [](const Stop& a, const Stop& b) { return a.location < b.location; });
}

}  // namespace gfx
