#pragma once

#include <memory>
#include <optional>

#include "core/Decimal.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/CurrencyScaleProvider.h"

// Converts an amount from one currency into another at the selected exchange type's rates.
// Made for one pair, used on the thread that owns the two records.
class BizCurrencyCalculator {
public:
    BizCurrencyCalculator(std::shared_ptr<APCurrency> fromCurrency, std::shared_ptr<APCurrency> toCurrency);
    static std::shared_ptr<BizCurrencyCalculator> calculatorWithFromCurrency(std::shared_ptr<APCurrency> fromCurrency,
                                                                             std::shared_ptr<APCurrency> toCurrency);

    // The amount in the to currency (not rounded); nullopt when no factor can be worked out.
    // A not-a-number amount counts as 0.
    std::optional<core::Decimal> convert(const core::Decimal& amount) const;

    const std::shared_ptr<APCurrency>& fromCurrency() const { return fromCurrency_; }
    void setFromCurrency(std::shared_ptr<APCurrency> currency) { fromCurrency_ = std::move(currency); }
    const std::shared_ptr<APCurrency>& toCurrency() const { return toCurrency_; }
    void setToCurrency(std::shared_ptr<APCurrency> currency) { toCurrency_ = std::move(currency); }

private:
    std::shared_ptr<APCurrency> fromCurrency_;
    std::shared_ptr<APCurrency> toCurrency_;
    CurrencyScaleProvider scaleProvider_;
};
