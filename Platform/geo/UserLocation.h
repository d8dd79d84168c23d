#pragma once

#include <optional>

#include "geo/Annotation.h"
#include "geo/Location.h"

namespace geo {

// The map's own marker for where the user is. Its coordinate is kInvalidCoordinate until
// a position is known.
class UserLocation : public Annotation {
public:
    Coordinate coordinate() const override { return location_ ? location_->coordinate : kInvalidCoordinate; }
    std::string title() const override { return title_; }
    std::string subtitle() const override { return subtitle_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

    const std::optional<Location>& location() const { return location_; }
    void setLocation(std::optional<Location> location) { location_ = std::move(location); }
    bool isUpdating() const { return updating_; }
    void setUpdating(bool updating) { updating_ = updating; }

private:
    std::optional<Location> location_;
    std::string title_ = "Current Location";
    std::string subtitle_;
    bool updating_ = false;
};

}  // namespace geo
