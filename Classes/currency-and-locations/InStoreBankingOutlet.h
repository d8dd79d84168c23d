/*
 * Specializes ServiceLocation for one kind of place by overriding its name, color, images and pin
 * level, while both constructors pass their source straight to the base class. It adds no fields,
 * so what is read from a record or a feed row is decided in ServiceLocation.
 */
#pragma once

#include "ServiceLocation.h"

// An in-store banking outlet.
class InStoreBankingOutlet : public ServiceLocation {
public:
    explicit InStoreBankingOutlet(const Record& record) : ServiceLocation(record) {}
    explicit InStoreBankingOutlet(const LocationFeedRow& row) : ServiceLocation(row) {}
    static std::shared_ptr<InStoreBankingOutlet> locationFromDictionary(const Record& record);

    std::string className() const override { return "InStoreBankingOutlet"; }
    std::optional<std::string> subtitle() const override;
    std::string typeName() const override;
    gfx::Color ServiceLocationColor() const override { return gfx::Color::fromRGB255(137, 79, 155); }
    std::string pinImageName() const override { return "poi_bankbutikk"; }
    std::string calloutImageName() const override { return "poiball_bankbutikk.png"; }
    int pinLevel() const override { return 1; }
};
