#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/URL.h"
#include "core/Value.h"
#include "gfx/Color.h"

class LegacyOpeningHours;
class LocationFeedRow;
class OpeningHours;

// One place of the bank that the locator shows, built from a feed's record dictionary or
// from a row of a tab-separated feed (the same values as from that row's record, texts made
// only for the columns it reads). Only its distance and opening hours change after it is built.
class ServiceLocation {
public:
    using Record = core::Value::Dictionary;
    using LegacyOpeningHoursList = std::vector<std::shared_ptr<LegacyOpeningHours>>;

    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Coordinate&) const = default;
    };

    explicit ServiceLocation(const Record& record);
    explicit ServiceLocation(const LocationFeedRow& row);
    virtual ~ServiceLocation();
    ServiceLocation(const ServiceLocation&) = delete;
    ServiceLocation& operator=(const ServiceLocation&) = delete;

    virtual std::string className() const { return "ServiceLocation"; }

    Coordinate coordinate() const { return coordinate_; }
    void setCoordinate(Coordinate coordinate) { coordinate_ = coordinate; }
    double distance() const { return distance_; }
    void setDistance(double kilometres) { distance_ = kilometres; }

    const std::optional<std::string>& name() const { return name_; }
    const std::optional<std::string>& streetname() const { return streetname_; }
    const std::optional<std::string>& zipcode() const { return zipcode_; }
    const std::optional<std::string>& city() const { return city_; }
    const std::optional<std::string>& services() const { return services_; }

    const std::shared_ptr<OpeningHours>& openingHours() const { return openingHours_; }
    void setOpeningHours(std::shared_ptr<OpeningHours> openingHours) { openingHours_ = std::move(openingHours); }

    virtual std::optional<std::string> title() const { return name_; }
    virtual std::optional<std::string> subtitle() const { return std::string("subtitle"); }
    virtual std::string typeName() const;
    // The street, or the empty text.
    std::string address() const;
    // Post code and post town.
    std::string postAddress() const;
    // The record's hours when it has them, else the hours of the feed's table.
    std::optional<std::string> openingHoursText() const;
    virtual std::optional<std::string> legacyOpenTime() const { return std::nullopt; }
    virtual std::optional<std::string> phoneNumber() const { return std::nullopt; }
    // "tel://" and the number's digits (a leading "+" kept), for kinds that have a phone.
    std::optional<core::URL> phoneNumberURL() const;
    virtual gfx::Color ServiceLocationColor() const;
    virtual std::optional<std::string> currencyString() const { return std::nullopt; }
    std::optional<std::string> currencies() const { return std::nullopt; }

    // Map presentation of the kind.
    virtual std::string pinImageName() const { return "poi_eiendom"; }
    virtual std::string calloutImageName() const { return {}; }
    virtual int pinLevel() const { return 0; }

    std::string description() const;

protected:
    // The summary of the first entry whose period holds today, if any.
    static std::optional<std::string> summaryValidToday(const std::optional<LegacyOpeningHoursList>& list);

private:
    Coordinate coordinate_;
    double distance_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> streetname_;
    std::optional<std::string> zipcode_;
    std::optional<std::string> city_;
    std::optional<std::string> services_;
    std::shared_ptr<OpeningHours> openingHours_;
};
