/*
 * Maps typed accessors onto the keyed values and relations of a managed object, and turns a stored
 * currency code into a display name. The class has no fields, so each accessor goes to the record.
 * Related objects are cast to their class on reading, and relations to many objects come back as
 * vectors of their own, detached from the relation. The currency name is found by shortening the
 * stored code and looking up a localized text.
 */
#include "expenses/APReceipt.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/CaseMapping.h"
#include "core/Format.h"
#include "core/UTF16.h"
#include "expenses/APImage.h"
#include "expenses/APSettlement.h"
#include "expenses/APTag.h"
#include "expenses/APTransaction.h"
#include "persons/StoredRecords.h"
#include "store/ManagedObjectClassRegistry.h"

using storedrecords::value;

void APReceipt::registerClass() { store::ManagedObjectClassRegistry::registerClass<APReceipt>(kEntityName); }

std::optional<std::string> APReceipt::title() const { return stringForKey("title"); }
// The setters here avoid the header's parameter name value, because it would hide the
// storedrecords::value function that the using declaration brings in.
void APReceipt::setTitle(const std::optional<std::string>& title) { setValueForKey("title", value(title)); }
std::optional<std::string> APReceipt::note() const { return stringForKey("note"); }
void APReceipt::setNote(const std::optional<std::string>& note) { setValueForKey("note", value(note)); }
std::optional<core::Decimal> APReceipt::amount() const { return decimalForKey("amount"); }
void APReceipt::setAmount(const std::optional<core::Decimal>& amount) { setValueForKey("amount", value(amount)); }
std::optional<core::Decimal> APReceipt::foreignAmount() const { return decimalForKey("foreignAmount"); }
void APReceipt::setForeignAmount(const std::optional<core::Decimal>& amount) {
    setValueForKey("foreignAmount", value(amount));
}
std::optional<std::string> APReceipt::foreignCurrency() const { return stringForKey("foreignCurrency"); }
void APReceipt::setForeignCurrency(const std::optional<std::string>& code) { setValueForKey("foreignCurrency", value(code)); }
std::optional<std::int64_t> APReceipt::sourceEnum() const { return integerForKey("sourceEnum"); }
void APReceipt::setSourceEnum(const std::optional<std::int64_t>& source) { setValueForKey("sourceEnum", value(source)); }
std::optional<double> APReceipt::latitude() const { return doubleForKey("latitude"); }
void APReceipt::setLatitude(const std::optional<double>& degrees) { setValueForKey("latitude", value(degrees)); }
// The key is spelled like the method. It names a stored attribute, so correcting the string alone
// would cut the code off from values already saved.
std::optional<double> APReceipt::logitude() const { return doubleForKey("logitude"); }
void APReceipt::setLogitude(const std::optional<double>& degrees) { setValueForKey("logitude", value(degrees)); }
std::optional<std::string> APReceipt::backendId() const { return stringForKey("backendId"); }
void APReceipt::setBackendId(const std::optional<std::string>& id) { setValueForKey("backendId", value(id)); }
std::optional<bool> APReceipt::needsBackup() const { return boolForKey("needsBackup"); }
void APReceipt::setNeedsBackup(const std::optional<bool>& needed) { setValueForKey("needsBackup", value(needed)); }

std::vector<std::shared_ptr<APTag>> APReceipt::tags() const { return storedrecords::typed<APTag>(objectsForKey("tags")); }
void APReceipt::addTagsObject(const std::shared_ptr<APTag>& tag) { addObjectForKey("tags", tag); }
void APReceipt::removeTagsObject(const std::shared_ptr<APTag>& tag) { removeObjectForKey("tags", tag); }
// The casts to related classes need their complete types; the header only forward-declares most of
// them, so their headers are included in this file.
std::shared_ptr<APImage> APReceipt::image() const { return std::dynamic_pointer_cast<APImage>(objectForKey("image")); }
void APReceipt::setImage(const std::shared_ptr<APImage>& image) { setObjectForKey("image", image); }
// Gives nullptr when the related object is null or not an APPerson, so test the result before use.
std::shared_ptr<APPerson> APReceipt::creditor() const {
    return std::dynamic_pointer_cast<APPerson>(objectForKey("creditor"));
}
void APReceipt::setCreditor(const std::shared_ptr<APPerson>& person) { setObjectForKey("creditor", person); }
std::vector<std::shared_ptr<APPerson>> APReceipt::debtors() const {
    return storedrecords::typed<APPerson>(objectsForKey("debtors"));
}
void APReceipt::addDebtors(const std::vector<std::shared_ptr<APPerson>>& persons) {
    // Adds to the debtors already stored rather than replacing them; a new set of sharers needs
    // removeDebtors first. An empty vector changes nothing.
    for (const auto& person : persons) addObjectForKey("debtors", person);
}
void APReceipt::removeDebtors(const std::vector<std::shared_ptr<APPerson>>& persons) {
    // debtors() returns a separate vector, so passing its result here to clear the relation is
    // fine: the removals do not disturb the loop.
    for (const auto& person : persons) removeObjectForKey("debtors", person);
}
void APReceipt::removeDebtorsObject(const std::shared_ptr<APPerson>& person) { removeObjectForKey("debtors", person); }
// A receipt of the receipts applet has no settlement, so callers must allow for nullptr.
std::shared_ptr<APSettlement> APReceipt::settlement() const {
    return std::dynamic_pointer_cast<APSettlement>(objectForKey("settlement"));
}
void APReceipt::setSettlement(const std::shared_ptr<APSettlement>& settlement) { setObjectForKey("settlement", settlement); }
std::vector<std::shared_ptr<APTransaction>> APReceipt::transactions() const {
    return storedrecords::typed<APTransaction>(objectsForKey("transactions"));
}
void APReceipt::addTransactionsObject(const std::shared_ptr<APTransaction>& transaction) {
    addObjectForKey("transactions", transaction);
}
void APReceipt::removeTransactions(const std::vector<std::shared_ptr<APTransaction>>& transactions) {
    // As with the debtors, the result of transactions() can be passed in to remove the whole
    // split, since the loop runs over that vector and not over the relation.
    for (const auto& transaction : transactions) removeObjectForKey("transactions", transaction);
}

std::string APReceipt::localizedForeignCurrencyName() const {
    // An unset code is treated as an empty one and ends up as an empty string.
    const auto code = foreignCurrency().value_or("");
    // Guards the substring below, which needs two UTF-16 units. An empty code or "E" is returned
    // unchanged.
    if (core::utf16Length(code) < 2) return code;
    // "EUR" is cut to "EU" and looked up as "EU-currencyName". Codes that share their first two
    // letters therefore share one name, and the localized texts have to be keyed by two letters
    // for this path.
    return localizedCurrencyNameForISO(core::substring(code, core::Range{0, 2}));
}

std::string APReceipt::localizedCurrencyNameForISO(const std::string& code) const {
    // Uses the code at the length given: "eu" becomes "EU-currencyName", while "eur" would become
    // "EUR-currencyName". Shortening is left to localizedForeignCurrencyName. Upper-casing makes
    // the lookup independent of how the code was typed.
    return rmLocalizedString(core::format("%@-currencyName", core::uppercase(code)));
}
