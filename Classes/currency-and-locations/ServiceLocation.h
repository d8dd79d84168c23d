#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OpeningHours.h"
#include "PlaceTexts.h"
#include "core/URL.h"
#include "core/Value.h"
#include "gfx/Color.h"

class LegacyOpeningHours;
class LocationFeedRow;

// One place of the bank that the locator shows, built from a feed's record dictionary or
// from a row of a tab-separated feed (the same values as from that row's record, texts made
// only for the columns it reads). All its texts, the hours' texts of a row among them, lie
// one after the other in bytes that the places of one feed share, and its getters view them.
// Only its distance changes after it is built, and its opening hours may be removed.
class ServiceLocation {
public:
    using Record = core::Value::Dictionary;
    using LegacyOpeningHoursList = std::vector<std::shared_ptr<LegacyOpeningHours>>;

    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Coordinate&) const = default;
    };

    // The texts a kind keeps besides the common ones, from the record's key or the row's column.
    enum ExtraText : unsigned {
        kNoExtraTexts = 0,
        kPhoneText = 1,         // TELEFON, a row's phone column
        kCurrencyText = 2,      // VALUTA, a row's currency column
        kLegacyHoursText = 4,   // AAPNINGSTID, records only
        kFaxText = 8,           // TELEFAX, records only
    };

    explicit ServiceLocation(const Record& record, unsigned extraTexts = kNoExtraTexts);
    explicit ServiceLocation(const LocationFeedRow& row, unsigned extraTexts = kNoExtraTexts);
    virtual ~ServiceLocation();
    ServiceLocation(const ServiceLocation&) = delete;
    ServiceLocation& operator=(const ServiceLocation&) = delete;

    virtual std::string className() const { return "ServiceLocation"; }

    Coordinate coordinate() const { return coordinate_; }
    void setCoordinate(Coordinate coordinate) { coordinate_ = coordinate; }
    double distance() const { return distance_; }
    void setDistance(double kilometres) { distance_ = kilometres; }

    std::optional<std::string_view> name() const { return texts_.text(PlaceTexts::kName); }
    std::optional<std::string_view> streetname() const { return texts_.text(PlaceTexts::kStreet); }
    std::optional<std::string_view> zipcode() const { return texts_.text(PlaceTexts::kZipcode); }
    std::optional<std::string_view> city() const { return texts_.text(PlaceTexts::kCity); }
    std::optional<std::string_view> services() const { return texts_.text(PlaceTexts::kServices); }

    // The place's hours, or nullptr when it has none.
    const OpeningHours* openingHours() const { return openingHours_ ? &*openingHours_ : nullptr; }
    void removeOpeningHours() { openingHours_.reset(); }

    virtual std::optional<std::string> title() const { return copied(name()); }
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
    static std::optional<std::string> copied(std::optional<std::string_view> text) {
        if (!text) return std::nullopt;
        return std::string(*text);
    }
    std::optional<std::string_view> text(PlaceTexts::Slot slot) const { return texts_.text(slot); }

private:
    Coordinate coordinate_;
    double distance_ = 0;
    PlaceTexts texts_;
    std::optional<OpeningHours> openingHours_;
};
