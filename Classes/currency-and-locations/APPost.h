/*
 * Adds typed access to the stored values that a post-office outlet has beyond the common office
 * fields, all held by the store under text keys.
 */
#pragma once

#include <cstdint>

#include "APOffice.h"

// A stored post-office outlet of the older outlet list.
class APPost : public APOffice {
public:
    static constexpr const char* kEntityName = "APPost";

    std::optional<std::int64_t> unitNumber() const { return integerForKey("unitNumber"); }
    // int64_t is long on some platforms and long long on others; the cast passes the same type on
    // all of them.
    void setUnitNumber(std::int64_t number) { setValueForKey("unitNumber", static_cast<long long>(number)); }
    std::optional<std::int64_t> unitType() const { return integerForKey("unitType"); }
    void setUnitType(std::int64_t type) { setValueForKey("unitType", static_cast<long long>(type)); }
    std::optional<std::string> email() const { return stringForKey("email"); }
    void setEmail(const std::string& email) { setValueForKey("email", email); }
    std::optional<std::string> unitDescription() const { return stringForKey("unitDescription"); }
    // APPostParser fills this from field "x7".
    void setUnitDescription(const std::string& description) { setValueForKey("unitDescription", description); }

    std::string subtitle() const override;
};
