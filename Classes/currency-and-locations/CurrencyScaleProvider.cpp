/*
 * Finds the conversion factor between two currencies. A list of fixed rates is searched first, and
 * only without a match are both currencies checked and their own rates divided.
 */
#include "currency-and-locations/CurrencyScaleProvider.h"

bool CurrencyScaleProviderIsValidValue(const std::optional<core::Decimal>& value) {
    return value && !value->isZero() && !value->isNaN();
}

bool CurrencyScaleProviderIsValidCurrency(const std::shared_ptr<APCurrency>& currency) {
    return currency && CurrencyScaleProviderIsValidValue(currency->unit()) &&
           CurrencyScaleProviderIsValidValue(currency->selectedCurrency());
}

std::optional<core::Decimal> CurrencyScaleProvider::fixedRateScaleFromCurrency(const std::shared_ptr<APCurrency>& from,
                                                                               const std::shared_ptr<APCurrency>& to) const {
    // Currencies match by pointer, not by content, and the first match wins, so adding a pair
    // again does not replace its earlier rate.
    for (const auto& entry : fixedRates_)
        if (entry.fromCurrency == from && entry.toCurrency == to) return entry.fixedRate;
    return std::nullopt;
}

std::optional<core::Decimal> CurrencyScaleProvider::scaleFromCurrency(const std::shared_ptr<APCurrency>& from,
                                                                      const std::shared_ptr<APCurrency>& to) const {
    // A fixed rate applies even when a currency has no usable rate of its own.
    if (auto fixed = fixedRateScaleFromCurrency(from, to)) return fixed;
    if (!CurrencyScaleProviderIsValidCurrency(from) || !CurrencyScaleProviderIsValidCurrency(to)) return std::nullopt;
    // Dividing by the unit gives the value of one piece: 90 for 1 against 60 for 100 is 90 / 0.6,
    // a factor of 150.
    const auto fromValue = *from->selectedCurrency() / *from->unit();
    const auto toValue = *to->selectedCurrency() / *to->unit();
    return fromValue / toValue;
}

void CurrencyScaleProvider::addFixedRate(const core::Decimal& rate, const std::shared_ptr<APCurrency>& from,
                                         const std::shared_ptr<APCurrency>& to) {
    // A rate of 4 also stores 0.25 for the way back, so one call serves both directions.
    fixedRates_.push_back({rate, from, to});
    fixedRates_.push_back({core::Decimal::one() / rate, to, from});
}
