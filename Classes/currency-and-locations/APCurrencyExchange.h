/*
 * Declares the stored pair behind a rate-list row, which links to its currencies rather than
 * copying their rates.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "currency-and-locations/APCurrency.h"
#include "store/ManagedObject.h"

// One row of the rate list: its from currency priced in its to currency.
class APCurrencyExchange : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APCurrencyExchange";
    static void registerClass();

    // Kept as text beside the link, so the parser can match a pair to a list code without
    // following its from currency.
    std::string originalFromISO() const;
    void setOriginalFromISO(const std::string& value);
    std::shared_ptr<APCurrency> fromCurrency() const;
    void setFromCurrency(const std::shared_ptr<APCurrency>& currency);
    std::shared_ptr<APCurrency> toCurrency() const;
    void setToCurrency(const std::shared_ptr<APCurrency>& currency);
    std::int64_t priority() const;
    void setPriority(std::int64_t value);
};
