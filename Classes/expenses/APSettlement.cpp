/*
 * Gives a settlement record typed accessors over its keyed values and adds up the amounts of its
 * receipts. The class has no fields, so getters go to the record and totalAmount walks the
 * receipts again on each call. The stored total and the computed sum are separate: neither updates
 * the other here.
 */
#include "expenses/APSettlement.h"

#include "expenses/APReceipt.h"
#include "persons/StoredRecords.h"
#include "store/ManagedObjectClassRegistry.h"

void APSettlement::registerClass() { store::ManagedObjectClassRegistry::registerClass<APSettlement>(kEntityName); }

std::optional<std::string> APSettlement::title() const { return stringForKey("title"); }
// The parameter is itself called value, so the conversion function has to be written with its
// namespace.
void APSettlement::setTitle(const std::optional<std::string>& value) { setValueForKey("title", storedrecords::value(value)); }
std::optional<std::string> APSettlement::note() const { return stringForKey("note"); }
void APSettlement::setNote(const std::optional<std::string>& value) { setValueForKey("note", storedrecords::value(value)); }
std::optional<core::Date> APSettlement::creationDate() const { return dateForKey("creationDate"); }
void APSettlement::setCreationDate(const std::optional<core::Date>& value) {
    setValueForKey("creationDate", storedrecords::value(value));
}
std::optional<core::Decimal> APSettlement::total() const { return decimalForKey("total"); }
void APSettlement::setTotal(const std::optional<core::Decimal>& value) { setValueForKey("total", storedrecords::value(value)); }
std::optional<std::string> APSettlement::backendId() const { return stringForKey("backendId"); }
void APSettlement::setBackendId(const std::optional<std::string>& value) {
    setValueForKey("backendId", storedrecords::value(value));
}
std::optional<bool> APSettlement::needsBackup() const { return boolForKey("needsBackup"); }
void APSettlement::setNeedsBackup(const std::optional<bool>& value) {
    setValueForKey("needsBackup", storedrecords::value(value));
}

std::vector<std::shared_ptr<APPerson>> APSettlement::persons() const {
    return storedrecords::typed<APPerson>(objectsForKey("persons"));
}
void APSettlement::addPersonsObject(const std::shared_ptr<APPerson>& person) { addObjectForKey("persons", person); }
void APSettlement::removePersonsObject(const std::shared_ptr<APPerson>& person) { removeObjectForKey("persons", person); }
// The result is a separate vector of the receipts at the time of the call, which later additions
// do not extend.
std::vector<std::shared_ptr<APReceipt>> APSettlement::receipts() const {
    return storedrecords::typed<APReceipt>(objectsForKey("receipts"));
}

core::Decimal APSettlement::totalAmount() const {
    // Starting from zero makes zero the result for a settlement without receipts.
    core::Decimal sum = core::Decimal::zero();
    // A receipt without an amount is passed over: 12.50, unset and 7.50 give 20.00. Only the local
    // amount is added, since foreign amounts may be in different currencies.
    for (const auto& receipt : receipts())
        if (auto amount = receipt->amount()) sum = sum + *amount;
    return sum;
}
