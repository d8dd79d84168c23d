/*
 * Fills in the place interface with fixed colours, image names and a pin level, while the type
 * name and subtitle are looked up in the localization system.
 */
#pragma once

#include "ServiceLocation.h"

// A real-estate office.
class SolvraProperty : public ServiceLocation {
public:
    explicit SolvraProperty(const Record& record);
    // Feed rows have no fax column.
    explicit SolvraProperty(const LocationFeedRow& row);
    // Gives the same object as the record constructor, already owned by a shared pointer.
    static std::shared_ptr<SolvraProperty> locationFromDictionary(const Record& record);

    std::string className() const override { return "SolvraProperty"; }
    std::optional<std::string> subtitle() const override;
    std::string typeName() const override;
    // Reads the phone text that both constructors request from the base.
    std::optional<std::string> phoneNumber() const override { return copied(text(PlaceTexts::kPhone)); }
    // Kept, never shown.
    std::optional<std::string_view> faxNumber() const { return text(PlaceTexts::kFax); }
    gfx::Color ServiceLocationColor() const override { return gfx::Color::fromRGB255(169, 159, 149); }
    std::string pinImageName() const override { return "poi_eiendom"; }
    std::string calloutImageName() const override { return "poiball_eiendom.png"; }
    int pinLevel() const override { return 0; }
};
