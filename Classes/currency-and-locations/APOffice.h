#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "VuzoRed/APLocation.h"
#include "store/ManagedObject.h"

// A stored office of the older locator lists: the common fields of branches, cash
// machines and post-office outlets, and what the map reads of an office.
class APOffice : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APOffice";

    // Makes the store build these classes for the office entities; safe to call often.
    static void registerEntityClasses();

    std::optional<std::string> name() const { return stringForKey("name"); }
    void setName(const std::string& name) { setValueForKey("name", name); }
    std::optional<std::string> address() const { return stringForKey("address"); }
    void setAddress(const std::string& address) { setValueForKey("address", address); }
    std::optional<std::int64_t> zipcode() const { return integerForKey("zipcode"); }
    void setZipcode(std::int64_t zipcode) { setValueForKey("zipcode", static_cast<long long>(zipcode)); }
    std::optional<std::string> postArea() const { return stringForKey("postArea"); }
    void setPostArea(const std::string& postArea) { setValueForKey("postArea", postArea); }
    std::optional<std::string> openTime() const { return stringForKey("openTime"); }
    void setOpenTime(const std::string& openTime) { setValueForKey("openTime", openTime); }
    std::optional<double> latitude() const { return doubleForKey("latitude"); }
    void setLatitude(double degrees) { setValueForKey("latitude", degrees); }
    std::optional<double> longitude() const { return doubleForKey("longitude"); }
    void setLongitude(double degrees) { setValueForKey("longitude", degrees); }

    // Latitude and longitude, each in single precision.
    APLocation::Coordinate coordinate() const;
    virtual std::string title() const { return name().value_or(""); }
    virtual std::string subtitle() const { return {}; }
    // Kilometres from the user, kept in memory only.
    float distance() const { return distance_; }
    void setDistance(float kilometres) { distance_ = kilometres; }

private:
    float distance_ = 0;
};
