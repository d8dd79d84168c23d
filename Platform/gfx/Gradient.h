#pragma once

#include <vector>

#include "gfx/Color.h"

namespace gfx {

// Colour stops for linear and radial gradients, locations in 0...1.
class Gradient {
public:
    struct Stop {
        double location;
        Color color;
    };

    // Without locations (or with a different count) the colours are spread evenly.
    explicit Gradient(std::vector<Color> colors, std::vector<double> locations = {});

    const std::vector<Stop>& stops() const { return stops_; }

private:
    std::vector<Stop> stops_;
};

}  // namespace gfx
