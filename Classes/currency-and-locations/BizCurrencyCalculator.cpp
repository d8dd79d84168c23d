/*
 * Converts amounts for one currency pair by multiplying with a factor that the scale provider
 * works out from the two records. The constructor adds the fixed rates to that provider, and each
 * conversion asks it for a new factor, so a currency replaced through a setter counts from the
 * next call.
 */
#include "currency-and-locations/BizCurrencyCalculator.h"

#include "core/Format.h"
#include "core/Log.h"
#include "currency-and-locations/FixedRateAdder.h"

namespace {

std::string text(const std::optional<core::Decimal>& value) { return value ? value->toString() : "(null)"; }

std::string rateOf(const std::shared_ptr<APCurrency>& currency) {
    return currency ? text(currency->selectedCurrency()) : "(null)";
}

std::string unitOf(const std::shared_ptr<APCurrency>& currency) { return currency ? text(currency->unit()) : "(null)"; }

}  // namespace

BizCurrencyCalculator::BizCurrencyCalculator(std::shared_ptr<APCurrency> fromCurrency, std::shared_ptr<APCurrency> toCurrency)
    : fromCurrency_(std::move(fromCurrency)), toCurrency_(std::move(toCurrency)) {
    FixedRateAdder::addFixedRatesToCurrencyScaleProvider(scaleProvider_);
}

std::shared_ptr<BizCurrencyCalculator> BizCurrencyCalculator::calculatorWithFromCurrency(std::shared_ptr<APCurrency> fromCurrency,
                                                                                         std::shared_ptr<APCurrency> toCurrency) {
    return std::make_shared<BizCurrencyCalculator>(std::move(fromCurrency), std::move(toCurrency));
}

std::optional<core::Decimal> BizCurrencyCalculator::convert(const core::Decimal& amount) const {
    const core::Decimal value = amount.isNaN() ? core::Decimal::zero() : amount;
    // Compares pointers, not codes: the same record on both sides, or null on both, returns the
    // amount unchanged without needing a rate.
    if (fromCurrency_ == toCurrency_) return value;
    core::Log::write(core::format("%s [Line %d] Convert %@ %@ (%@) => %@ (%@)", "-[BizCurrencyCalculator convert:]", __LINE__,
                                  value.toString(), rateOf(fromCurrency_), unitOf(fromCurrency_), rateOf(toCurrency_),
                                  unitOf(toCurrency_)));
    auto factor = scaleProvider_.scaleFromCurrency(fromCurrency_, toCurrency_);
    if (!factor) return std::nullopt;
    // With a factor of 8.5, an amount of 10 gives 85; a not-a-number amount has become 0 by now
    // and gives 0.
    return value * *factor;
}
