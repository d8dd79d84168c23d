#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Decimal.h"
#include "expenses/DataObjectCurrencyConverterProtocol.h"

// The once-only move of every stored receipt and share from the old local currency into the
// new one after the market's local currency changed; the rate store is emptied so that the
// next due check downloads the rates afresh. Nothing in the app starts it. It works in the
// calling thread's context, on one thread from start to save.
class LocalCurrencyConverter {
public:
    static constexpr const char* kDidConvertKey = "didConvertFromOldToNewLocalCurrency";

    // Converts with a DataObjectCurrencyConverter of the same values.
    LocalCurrencyConverter(std::optional<core::Decimal> conversionRate, std::string oldLocalCurrencyCode,
                           std::string currentLocalCurrencyCode);

    const std::shared_ptr<DataObjectCurrencyConverterProtocol>& dataConverter() const { return dataConverter_; }
    void setDataConverter(std::shared_ptr<DataObjectCurrencyConverterProtocol> converter) {
        dataConverter_ = std::move(converter);
    }

    // Runs the migration unless it has run before. The flag is set before converting, so an
    // interrupted run is not repeated; without a usable rate nothing changes and the flag
    // stays unset.
    void convertStoredData();
    void convertReceiptsToNewCurrency();
    void convertTransactionsToNewCurrency();
    void deleteStoredCurrenciesAndCurrencyExchanges();

private:
    std::shared_ptr<DataObjectCurrencyConverterProtocol> dataConverter_;
};
