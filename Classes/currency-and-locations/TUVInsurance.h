/*
 * Fills in the place interface with fixed colours, images and a pin level, and leaves both ways of
 * construction to the base.
 */
#pragma once

#include "ServiceLocation.h"

// An insurance office; only the tab-separated feeds list them.
class TUVInsurance : public ServiceLocation {
public:
    // No text flags are passed, so the base settles which texts are kept.
    explicit TUVInsurance(const Record& record) : ServiceLocation(record) {}
    explicit TUVInsurance(const LocationFeedRow& row) : ServiceLocation(row) {}

    std::string className() const override { return "TUVInsurance"; }
    std::optional<std::string> subtitle() const override;
    std::string typeName() const override;
    gfx::Color ServiceLocationColor() const override { return gfx::Color::fromRGB255(181, 86, 30); }
    std::string pinImageName() const override { return "poi_insurance"; }
    std::string calloutImageName() const override { return "poiball_insurance.png"; }
    int pinLevel() const override { return 4; }
};
