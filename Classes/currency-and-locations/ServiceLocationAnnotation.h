/*
 * Presents a shared place to the map through the annotation interface. Position and texts are read
 * from the place at each call, so no copy is kept here.
 */
#pragma once

#include <memory>

#include "ServiceLocation.h"
#include "geo/Annotation.h"

// A place of the bank as a map annotation.
class ServiceLocationAnnotation : public geo::Annotation {
public:
    // The place must not be null, since the getters use it unchecked.
    explicit ServiceLocationAnnotation(std::shared_ptr<ServiceLocation> location) : location_(std::move(location)) {}

    const std::shared_ptr<ServiceLocation>& location() const { return location_; }

    geo::Coordinate coordinate() const override {
        auto position = location_->coordinate();
        return {position.latitude, position.longitude};
    }
    std::string title() const override { return location_->title().value_or(""); }
    std::string subtitle() const override { return location_->subtitle().value_or(""); }

private:
    std::shared_ptr<ServiceLocation> location_;
};
