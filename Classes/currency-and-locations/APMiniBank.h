/*
 * Adds typed access to the stored values that a cash machine has beyond the common office fields.
 * Each getter and its setter repeat the same key text, so a renamed key has to change in both.
 */
#pragma once

#include "APOffice.h"

// A stored cash machine of the older cash-machine list.
class APMiniBank : public APOffice {
public:
    // APOffice::registerEntityClasses registers this class with the store under this name.
    static constexpr const char* kEntityName = "APMiniBank";

    std::optional<std::string> region() const { return stringForKey("region"); }
    void setRegion(const std::string& region) { setValueForKey("region", region); }
    std::optional<std::string> officeKey() const { return stringForKey("officeKey"); }
    void setOfficeKey(const std::string& officeKey) { setValueForKey("officeKey", officeKey); }
    std::optional<std::string> valutaString() const { return stringForKey("valutaString"); }
    void setValutaString(const std::string& currencies) { setValueForKey("valutaString", currencies); }

    // The name with every "Minibank " removed.
    std::string title() const override;
    std::string subtitle() const override;
};
