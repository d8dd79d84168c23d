#pragma once

#include "ServiceLocation.h"

// A cash machine.
class AutomatedTellerMachine : public ServiceLocation {
public:
    explicit AutomatedTellerMachine(const Record& record);
    // Feed rows have no hours group key.
    explicit AutomatedTellerMachine(const LocationFeedRow& row);
    static std::shared_ptr<AutomatedTellerMachine> locationFromDictionary(const Record& record);

    std::string className() const override { return "AutomatedTellerMachine"; }
    // The name without any "Minibank ".
    std::optional<std::string> title() const override;
    std::optional<std::string> subtitle() const override;
    std::string typeName() const override;
    // The entry of the XML feed's table valid today, else the record's hours group key.
    std::optional<std::string> legacyOpenTime() const override;
    std::optional<std::string> currencyString() const override { return copied(currency()); }
    gfx::Color ServiceLocationColor() const override { return gfx::Color::fromRGB255(0, 160, 214); }
    std::string pinImageName() const override { return "poi_minibank"; }
    std::string calloutImageName() const override { return "poiball_minibank.png"; }
    int pinLevel() const override { return 2; }

    // The currencies paid out, as the feed writes them.
    std::optional<std::string_view> currency() const { return text(PlaceTexts::kCurrency); }
    std::optional<std::string_view> legacyAMTOpeningHours() const { return text(PlaceTexts::kLegacyHours); }
    const std::optional<LegacyOpeningHoursList>& openingHoursArray() const { return openingHoursArray_; }
    void setOpeningHoursArray(std::optional<LegacyOpeningHoursList> list) { openingHoursArray_ = std::move(list); }

private:
    std::optional<LegacyOpeningHoursList> openingHoursArray_;
};
