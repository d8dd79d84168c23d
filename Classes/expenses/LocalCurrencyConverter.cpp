/*
 * Moves the stored receipts and transactions to a new local currency, then clears the stored
 * currencies and exchange rates. convertStoredData drives the steps: it checks the flag and the
 * rate, sets the flag, registers the entity classes, runs the two conversions and the deletion,
 * and saves last. The arithmetic is left to the data converter, which can be replaced through its
 * setter.
 */
#include "expenses/LocalCurrencyConverter.h"

#include "core/Log.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/APCurrencyExchange.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "expenses/APReceipt.h"
#include "expenses/APTransaction.h"
#include "expenses/DataObjectCurrencyConverter.h"
#include "expenses/ExpenseEntityClasses.h"
#include "persons/StoredRecords.h"

namespace {

// A search that fails gives an empty list, so the loops over it simply do nothing.
template <class T>
std::vector<std::shared_ptr<T>> everyStored() {
    return storedrecords::search<T>(std::nullopt, "", true, storedrecords::mainContext())
        .value_or(std::vector<std::shared_ptr<T>>{});
}

}  // namespace

LocalCurrencyConverter::LocalCurrencyConverter(std::optional<core::Decimal> conversionRate, std::string oldLocalCurrencyCode,
                                               std::string currentLocalCurrencyCode)
    : dataConverter_(std::make_shared<DataObjectCurrencyConverter>(std::move(conversionRate), std::move(oldLocalCurrencyCode),
                                                                   std::move(currentLocalCurrencyCode))) {}

void LocalCurrencyConverter::convertStoredData() {
    auto defaults = core::UserDefaults::standard();
    if (defaults->boolForKey(kDidConvertKey)) return;
    // Checked before the flag is set, so that a run without a rate can be tried again later. The
    // converter may be null because the setter takes any pointer.
    if (!dataConverter_ || !dataConverter_->canConvert()) {
        core::Log::warning("LocalCurrencyConverter: no usable conversion rate; nothing was converted");
        return;
    }
    defaults->setBool(true, kDidConvertKey);
    defaults->synchronize();
    // The searches below need the entity classes to be known first.
    ExpenseEntityClasses::registerAll();
    convertReceiptsToNewCurrency();
    convertTransactionsToNewCurrency();
    deleteStoredCurrenciesAndCurrencyExchanges();
    APCoreData::sharedInstance()->saveDataContext();
}

void LocalCurrencyConverter::convertReceiptsToNewCurrency() {
    if (!dataConverter_) return;
    for (const auto& receipt : everyStored<APReceipt>()) dataConverter_->convertCurrencyForReceipt(receipt);
}

void LocalCurrencyConverter::convertTransactionsToNewCurrency() {
    if (!dataConverter_) return;
    for (const auto& transaction : everyStored<APTransaction>()) dataConverter_->convertCurrencyForTransaction(transaction);
}

void LocalCurrencyConverter::deleteStoredCurrenciesAndCurrencyExchanges() {
    BizCurrency::registerEntityClasses();
    auto context = storedrecords::mainContext();
    // Without a context nothing is deleted, and the time of the last update is kept as well.
    if (!context) return;
    // The list is a separate vector, so deleting from the context does not disturb the loop.
    for (const auto& exchange : everyStored<APCurrencyExchange>()) context->deleteObject(exchange);
    for (const auto& currency : everyStored<APCurrency>()) context->deleteObject(currency);
    BizCurrencyUpdater::sharedInstance()->saveLastUpdated(core::Date(0));
}
