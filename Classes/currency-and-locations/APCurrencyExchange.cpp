/*
 * Stores a currency pair as two object links, a priority and the code the pair was made for, all
 * reached by key through the managed object.
 */
#include "currency-and-locations/APCurrencyExchange.h"

#include "store/ManagedObjectClassRegistry.h"

void APCurrencyExchange::registerClass() {
    store::ManagedObjectClassRegistry::registerClass<APCurrencyExchange>(kEntityName);
}

std::string APCurrencyExchange::originalFromISO() const { return stringForKey("originalFromISO").value_or(""); }
void APCurrencyExchange::setOriginalFromISO(const std::string& value) { setValueForKey("originalFromISO", core::Value(value)); }

std::shared_ptr<APCurrency> APCurrencyExchange::fromCurrency() const {
    // The cast gives null both for an empty link and for a linked object of another class, so
    // callers must check the result before using it. The same holds for the to currency.
    return std::dynamic_pointer_cast<APCurrency>(objectForKey("fromCurrency"));
}
void APCurrencyExchange::setFromCurrency(const std::shared_ptr<APCurrency>& currency) { setObjectForKey("fromCurrency", currency); }

std::shared_ptr<APCurrency> APCurrencyExchange::toCurrency() const {
    return std::dynamic_pointer_cast<APCurrency>(objectForKey("toCurrency"));
}
void APCurrencyExchange::setToCurrency(const std::shared_ptr<APCurrency>& currency) { setObjectForKey("toCurrency", currency); }

std::int64_t APCurrencyExchange::priority() const { return integerForKey("priority").value_or(0); }
void APCurrencyExchange::setPriority(std::int64_t value) {
    setValueForKey("priority", core::Value(static_cast<long long>(value)));
}
