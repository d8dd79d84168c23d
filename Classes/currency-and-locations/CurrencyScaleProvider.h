#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Decimal.h"
#include "currency-and-locations/APCurrency.h"

// A rate that is present, not 0 and a number.
bool CurrencyScaleProviderIsValidValue(const std::optional<core::Decimal>& value);
// A currency that is present with a usable unit and a usable rate of the selected exchange type.
bool CurrencyScaleProviderIsValidCurrency(const std::shared_ptr<APCurrency>& currency);

// Works out the factor that turns an amount of one currency into another: a fixed rate of
// that exact pair, else the cross rate of both currencies' rates against the local currency.
class CurrencyScaleProvider {
public:
    struct FixedRate {
        core::Decimal fixedRate;
        std::shared_ptr<APCurrency> fromCurrency;
        std::shared_ptr<APCurrency> toCurrency;
    };

    const std::vector<FixedRate>& fixedRates() const { return fixedRates_; }
    void setFixedRates(std::vector<FixedRate> rates) { fixedRates_ = std::move(rates); }

    std::optional<core::Decimal> fixedRateScaleFromCurrency(const std::shared_ptr<APCurrency>& from,
                                                            const std::shared_ptr<APCurrency>& to) const;
    std::optional<core::Decimal> scaleFromCurrency(const std::shared_ptr<APCurrency>& from,
                                                   const std::shared_ptr<APCurrency>& to) const;
    // Adds the rate and its inverse.
    void addFixedRate(const core::Decimal& rate, const std::shared_ptr<APCurrency>& from,
                      const std::shared_ptr<APCurrency>& to);

private:
    std::vector<FixedRate> fixedRates_;
};
