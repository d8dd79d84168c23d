/*
 * Stores a dated rate and the currency it belongs to, by key in the managed object. Empty rates
 * and dates are written as empty values, so setting none clears what was there.
 */
#include "currency-and-locations/APCurrencyHistory.h"

#include "store/ManagedObjectClassRegistry.h"

void APCurrencyHistory::registerClass() {
    store::ManagedObjectClassRegistry::registerClass<APCurrencyHistory>(kEntityName);
}

std::optional<core::Decimal> APCurrencyHistory::value() const { return decimalForKey("value"); }
void APCurrencyHistory::setValue(const std::optional<core::Decimal>& rate) {
    setValueForKey("value", rate ? core::Value(*rate) : core::Value());
}

std::optional<core::Date> APCurrencyHistory::date() const { return dateForKey("date"); }
void APCurrencyHistory::setDate(const std::optional<core::Date>& when) {
    setValueForKey("date", when ? core::Value(*when) : core::Value());
}

std::shared_ptr<APCurrency> APCurrencyHistory::currency() const {
    // Null when no currency is linked or the linked object isn't an APCurrency.
    return std::dynamic_pointer_cast<APCurrency>(objectForKey("currency"));
}
void APCurrencyHistory::setCurrency(const std::shared_ptr<APCurrency>& owner) { setObjectForKey("currency", owner); }
