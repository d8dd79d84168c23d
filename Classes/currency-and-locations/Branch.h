/*
 * Describes a bank branch as a kind of service location, built from a Record or a LocationFeedRow.
 * It answers its base class's virtual calls with fixed map looks and with texts, and the one piece
 * of state it adds is the optional list of opening hours.
 */
#pragma once

#include "ServiceLocation.h"

// A bank branch.
class Branch : public ServiceLocation {
public:
    explicit Branch(const Record& record);
    explicit Branch(const LocationFeedRow& row);
    static std::shared_ptr<Branch> locationFromDictionary(const Record& record);

    std::string className() const override { return "Branch"; }
    std::optional<std::string> subtitle() const override;
    std::string typeName() const override;
    std::optional<std::string> phoneNumber() const override { return copied(text(PlaceTexts::kPhone)); }
    // The entry of the XML feed's table valid today, else "Unknown".
    std::optional<std::string> legacyOpenTime() const override;
    gfx::Color ServiceLocationColor() const override { return gfx::Color::fromRGB255(0, 114, 114); }
    std::string pinImageName() const override { return "poi_fillial"; }
    std::string calloutImageName() const override { return "poiball_fillial.png"; }
    int pinLevel() const override { return 3; }

    // The reference is into this branch, and setOpeningHoursArray changes what it refers to, so
    // copy the list to keep it.
    const std::optional<LegacyOpeningHoursList>& openingHoursArray() const { return openingHoursArray_; }
    void setOpeningHoursArray(std::optional<LegacyOpeningHoursList> list) { openingHoursArray_ = std::move(list); }

private:
    std::optional<LegacyOpeningHoursList> openingHoursArray_;
};
