/*
 * Reads, creates and deletes rate history entries in the calling thread's managed object context.
 * The queries share one search helper that sorts by date, and the clean-up operations share one
 * delete helper and then save. A newly created entry is left unsaved, so its caller has to save
 * the context.
 */
#include "currency-and-locations/BizCurrencyHistory.h"

#include "VuzoRed/APCoreData.h"
#include "currency-and-locations/BizCurrency.h"

namespace {

// Registers the entity classes before searching, and drops objects that are not history entries. A
// failed search gives an empty list, so callers cannot tell it from a search that found nothing.
std::vector<std::shared_ptr<APCurrencyHistory>> entriesWhere(const std::optional<store::Predicate>& predicate) {
    BizCurrency::registerEntityClasses();
    std::vector<std::shared_ptr<APCurrencyHistory>> entries;
    auto found = APCoreData::searchObjectsInContext(APCurrencyHistory::kEntityName, predicate, "date", true,
                                                    APCoreData::sharedInstance()->managedObjectContext());
    if (!found) return entries;
    for (auto& object : *found)
        if (auto entry = std::dynamic_pointer_cast<APCurrencyHistory>(object)) entries.push_back(std::move(entry));
    return entries;
}

// Only marks the entries for deletion, skipping those without a context; the callers save
// afterwards.
void deleteEntries(const std::vector<std::shared_ptr<store::ManagedObject>>& entries) {
    for (const auto& entry : entries)
        if (auto context = entry->managedObjectContext()) context->deleteObject(entry);
}

}  // namespace

std::vector<std::shared_ptr<APCurrencyHistory>> BizCurrencyHistory::getAllHistoryObject() { return entriesWhere(std::nullopt); }

// A null currency deletes nothing, but the save still runs and writes other pending changes of the
// context.
void BizCurrencyHistory::cleanHistoryForCurrency(const std::shared_ptr<APCurrency>& currency) {
    if (currency) deleteEntries(currency->objectsForKey("history"));
    APCoreData::sharedInstance()->saveDataContext();
}

void BizCurrencyHistory::cleanHistory() {
    const auto entries = getAllHistoryObject();
    deleteEntries({entries.begin(), entries.end()});
    APCoreData::sharedInstance()->saveDataContext();
}

// Returns nullptr when there is no context or the inserted object is not a history entry, so check
// the result before linking it to a currency.
std::shared_ptr<APCurrencyHistory> BizCurrencyHistory::historyWithValue(const core::Decimal& value, core::Date date) {
    BizCurrency::registerEntityClasses();
    auto context = APCoreData::sharedInstance()->managedObjectContext();
    if (!context) return nullptr;
    auto entry = std::dynamic_pointer_cast<APCurrencyHistory>(context->insertNewObject(APCurrencyHistory::kEntityName));
    if (!entry) return nullptr;
    entry->setDate(date);
    entry->setValue(value);
    return entry;
}

std::vector<std::shared_ptr<APCurrencyHistory>> BizCurrencyHistory::historyNewerThanDate(core::Date date) {
    // The comparison is strict: an entry dated exactly at the given moment is left out.
    return entriesWhere(store::Predicate::withFormat("date > %@", {core::Value(date)}).take());
}

std::vector<std::shared_ptr<APCurrencyHistory>> BizCurrencyHistory::historyForCurrency(const std::shared_ptr<APCurrency>& currency,
                                                                                       core::Date newerThanDate) {
    if (!currency) return {};
    return entriesWhere(store::Predicate::withFormat("date > %@ AND SELF.currency == %@",
                                                     {core::Value(newerThanDate), core::Value(std::static_pointer_cast<core::Object>(currency))}).take());
}
