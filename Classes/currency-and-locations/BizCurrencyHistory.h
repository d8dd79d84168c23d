#pragma once

#include <memory>
#include <vector>

#include "core/Date.h"
#include "core/Decimal.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/APCurrencyHistory.h"

// Records, queries and clears rate history in the calling thread's context. Class operations only.
class BizCurrencyHistory {
public:
    // Oldest first.
    static std::vector<std::shared_ptr<APCurrencyHistory>> getAllHistoryObject();
    // Deletes the currency's entries, then saves.
    static void cleanHistoryForCurrency(const std::shared_ptr<APCurrency>& currency);
    // Deletes every entry, then saves.
    static void cleanHistory();
    // A new entry without a currency; not saved.
    static std::shared_ptr<APCurrencyHistory> historyWithValue(const core::Decimal& value, core::Date date);
    // Entries dated after the date, oldest first.
    static std::vector<std::shared_ptr<APCurrencyHistory>> historyNewerThanDate(core::Date date);
    static std::vector<std::shared_ptr<APCurrencyHistory>> historyForCurrency(const std::shared_ptr<APCurrency>& currency,
                                                                              core::Date newerThanDate);
};
