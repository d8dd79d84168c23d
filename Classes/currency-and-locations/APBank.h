/*
 * Adds the fields of the older branch list to the office record, each kept as text under its own
 * key in the managed object. APBankParser fills them.
 */
#pragma once

#include "APOffice.h"

// A stored branch of the older branch list.
class APBank : public APOffice {
public:
    static constexpr const char* kEntityName = "APBank";

    // These getters hand on the optional from the store, so a reader must handle a branch without
    // the value.
    std::optional<std::string> region() const { return stringForKey("region"); }
    void setRegion(const std::string& region) { setValueForKey("region", region); }
    std::optional<std::string> telephone() const { return stringForKey("telephone"); }
    void setTelephone(const std::string& telephone) { setValueForKey("telephone", telephone); }
    std::optional<std::string> info_norwegian() const { return stringForKey("info_norwegian"); }
    void setInfo_norwegian(const std::string& info) { setValueForKey("info_norwegian", info); }
    std::optional<std::string> officeKey() const { return stringForKey("officeKey"); }
    void setOfficeKey(const std::string& officeKey) { setValueForKey("officeKey", officeKey); }

    std::string subtitle() const override;
};
