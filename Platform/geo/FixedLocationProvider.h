#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/RunLoop.h"
#include "geo/LocationProvider.h"

namespace geo {

// Answers one fix at a set coordinate each time it starts, stamped with the clock's now.
class FixedLocationProvider : public LocationProvider {
public:
    explicit FixedLocationProvider(Coordinate coordinate, Meters accuracy = 10);

    // From SOLVRA_FIXED_LOCATION="latitude,longitude[,accuracy]"; nullopt when unset or
    // not three numbers that make a valid coordinate.
    static std::optional<Coordinate> coordinateFromEnvironment(Meters* accuracy = nullptr);
    // "latitude,longitude[,accuracy]".
    static std::optional<Coordinate> parse(std::string_view text, Meters* accuracy = nullptr);

    void start(UpdateHandler onUpdate, FailureHandler onFailure) override;
    void stop() override;

private:
    Coordinate coordinate_;
    Meters accuracy_;
    std::shared_ptr<bool> running_;
};

}  // namespace geo
