#pragma once

#include <optional>
#include <string>
#include <vector>

// The "Currency" section of the bundle's "LocalizedData.plist": the market's local currency
// code and the currency codes listed first. A missing or unreadable file gives neither.
class CurrencySettings {
public:
    static std::optional<std::string> getLocalCurrencyCode();
    static std::vector<std::string> getPriorityCurrencies();
};
