#pragma once

#include <string>

#include "geo/Coordinate.h"

namespace geo {

// Something marked on a map.
class Annotation {
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::string title() const { return {}; }
    virtual std::string subtitle() const { return {}; }
};

}  // namespace geo
