#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "core/NumberFormatter.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/APCurrencyExchange.h"

// The currency records of the calling thread's context, the exchange types, the shared amount
// formatter and conversion into the local currency. Class operations only.
class BizCurrency {
public:
    static constexpr const char* kCurrencyExchangeTypeCashBuy = "CurrencyExchangeTypeCashBuy";
    static constexpr const char* kCurrencyExchangeTypeTransferBuy = "CurrencyExchangeTypeTransferBuy";
    static constexpr const char* kCurrencyExchangeTypeCashSell = "CurrencyExchangeTypeCashSell";
    static constexpr const char* kCurrencyExchangeTypeTransferSell = "CurrencyExchangeTypeTransferSell";
    static constexpr const char* kSelectedCurrencyExchangeTypeKey = "SelectedCurrencyExchangeType";
    static constexpr const char* kLocalCurrencyISO = "NO";

    // Currencies.
    static std::shared_ptr<APCurrency> currency();
    static std::shared_ptr<APCurrency> currencyFromISO(const std::string& code);
    static std::shared_ptr<APCurrency> currencyFromCurrencyCode(const std::string& code);
    static void deleteCurrency(const std::shared_ptr<APCurrency>& currency);
    // Highest priority first.
    static std::vector<std::shared_ptr<APCurrency>> currencies();
    // False when the store refused the save.
    static bool save();

    // Amounts. The formatter and the operations below are for the main thread.
    static std::string formatString(std::string& plainAmount);
    static core::NumberFormatter& sharedNumberFormatter();
    static std::string stringFromNumber(const core::Decimal& number, const std::string& groupingSeparator);
    static std::string stringFromNumber(const core::Decimal& number);
    static std::optional<core::Decimal> numberFromString(const std::string& text);
    static std::optional<core::Decimal> numberFromString(const std::string& text, const std::string& groupingSeparator);
    static std::string stringFromFloat(float value, int numberOfDecimals);

    // Pairs.
    // Sorted by originalFromISO, descending.
    static std::vector<std::shared_ptr<APCurrencyExchange>> currencyExchanges();
    static std::shared_ptr<APCurrencyExchange> currencyExchange();
    static std::shared_ptr<APCurrencyExchange> createDefaultCurrencyExchangeForIso(const std::string& code);
    // The same, with the local currency already looked up.
    static std::shared_ptr<APCurrencyExchange> createDefaultCurrencyExchangeForIso(const std::string& code,
                                                                                   const std::shared_ptr<APCurrency>& local);
    static void deleteCurrencyExchange(const std::shared_ptr<APCurrencyExchange>& exchange);

    // The local currency record (by the market's local currency code), or nullptr.
    static std::shared_ptr<APCurrency> getLocalCurrency();
    static std::optional<core::Decimal> exchangeToLocalCurrency(const core::Decimal& amount,
                                                                const std::shared_ptr<APCurrency>& currency);
    // Gives the stored local currency "NO" the note prices 1, then saves.
    static void upgradeCoreData();

    // Exchange types.
    static std::vector<std::string> currencyExchangeTypes();
    static void setSelectedCurrencyExchangeType(const std::string& type);
    static std::string selectedCurrencyExchangeType();
    static std::string localizedShortStringKeyForSelectedCurrencyExchangeType();

    // Makes the entity classes known to the store; safe to call more than once.
    static void registerEntityClasses();
};
