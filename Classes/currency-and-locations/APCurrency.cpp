/*
 * Maps typed currency properties onto the keyed values of the managed object. Missing text reads
 * as an empty string and a missing priority as 0, while a missing decimal stays empty so that it
 * can't be taken for a real rate of zero. On top of the stored values it picks the rate for the
 * exchange type in use and finds translated names, falling back to the stored ones.
 */
#include "currency-and-locations/APCurrency.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/CaseMapping.h"
#include "currency-and-locations/BizCurrency.h"
#include "store/ManagedObjectClassRegistry.h"

void APCurrency::registerClass() { store::ManagedObjectClassRegistry::registerClass<APCurrency>(kEntityName); }

// An unset code and an empty one look the same to callers, here and in the other text getters.
std::string APCurrency::iso() const { return stringForKey("iso").value_or(""); }
void APCurrency::setIso(const std::string& value) { setString("iso", value); }
std::string APCurrency::currencyCode() const { return stringForKey("currencyCode").value_or(""); }
void APCurrency::setCurrencyCode(const std::string& value) { setString("currencyCode", value); }
std::string APCurrency::currencyName() const { return stringForKey("currencyName").value_or(""); }
void APCurrency::setCurrencyName(const std::string& value) { setString("currencyName", value); }
std::string APCurrency::country() const { return stringForKey("country").value_or(""); }
void APCurrency::setCountry(const std::string& value) { setString("country", value); }

std::optional<core::Decimal> APCurrency::unit() const { return decimalForKey("unit"); }
// Passing no value overwrites what was stored, so a rate from an earlier list doesn't linger.
void APCurrency::setUnit(const std::optional<core::Decimal>& value) { setDecimal("unit", value); }
std::optional<core::Decimal> APCurrency::buyCurrency() const { return decimalForKey("buyCurrency"); }
void APCurrency::setBuyCurrency(const std::optional<core::Decimal>& value) { setDecimal("buyCurrency", value); }
std::optional<core::Decimal> APCurrency::sellCurrency() const { return decimalForKey("sellCurrency"); }
void APCurrency::setSellCurrency(const std::optional<core::Decimal>& value) { setDecimal("sellCurrency", value); }
std::optional<core::Decimal> APCurrency::medianCurrency() const { return decimalForKey("medianCurrency"); }
void APCurrency::setMedianCurrency(const std::optional<core::Decimal>& value) { setDecimal("medianCurrency", value); }
std::optional<core::Decimal> APCurrency::lastCurrency() const { return decimalForKey("lastCurrency"); }
void APCurrency::setLastCurrency(const std::optional<core::Decimal>& value) { setDecimal("lastCurrency", value); }
std::optional<core::Decimal> APCurrency::currencyChangeSinceLast() const { return decimalForKey("currencyChangeSinceLast"); }
void APCurrency::setCurrencyChangeSinceLast(const std::optional<core::Decimal>& value) {
    setDecimal("currencyChangeSinceLast", value);
}
std::optional<core::Decimal> APCurrency::cashBuyPrice() const { return decimalForKey("cashBuyPrice"); }
void APCurrency::setCashBuyPrice(const std::optional<core::Decimal>& value) { setDecimal("cashBuyPrice", value); }
std::optional<core::Decimal> APCurrency::cashSellPrice() const { return decimalForKey("cashSellPrice"); }
void APCurrency::setCashSellPrice(const std::optional<core::Decimal>& value) { setDecimal("cashSellPrice", value); }

std::int64_t APCurrency::priority() const { return integerForKey("priority").value_or(0); }
void APCurrency::setPriority(std::int64_t value) { setValueForKey("priority", core::Value(static_cast<long long>(value))); }

std::string APCurrency::localizedCurrencyName() const { return localizedText("-currencyName", currencyName()); }
std::string APCurrency::localizedCountryName() const { return localizedText("-currencyCountryName", country()); }

// The exchange type and the rate are named from opposite sides: a transfer buy is priced with the
// sell rate and a transfer sell with the buy rate, and cash is crossed the same way. The last
// return takes every type not tested above it. The result is empty when the chosen rate isn't
// stored.
std::optional<core::Decimal> APCurrency::selectedCurrency() const {
    const auto type = BizCurrency::selectedCurrencyExchangeType();
    if (type == BizCurrency::kCurrencyExchangeTypeTransferBuy) return sellCurrency();
    if (type == BizCurrency::kCurrencyExchangeTypeCashSell) return cashBuyPrice();
    if (type == BizCurrency::kCurrencyExchangeTypeTransferSell) return buyCurrency();
    return cashSellPrice();
}

// Builds the key from the uppercased code and the suffix, so "usd" with "-currencyName" looks up
// "USD-currencyName". A lookup that returns the key itself counts as untranslated and yields the
// fallback.
std::string APCurrency::localizedText(const char* keySuffix, const std::string& fallback) const {
    const auto key = core::uppercase(iso()) + keySuffix;
    const auto text = RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
    return text == key ? fallback : text;
}

// An absent decimal is written as an empty value under the same key rather than left out.
void APCurrency::setDecimal(const char* key, const std::optional<core::Decimal>& value) {
    setValueForKey(key, value ? core::Value(*value) : core::Value());
}

void APCurrency::setString(const char* key, const std::string& value) { setValueForKey(key, core::Value(value)); }
