/*
 * Maps a share's amount, receipt and person onto the string keys of its stored record. The receipt
 * and person relations are what BizTransaction searches by to find a person's shares of an outlay.
 */
#include "expenses/APTransaction.h"

#include "expenses/APReceipt.h"
#include "persons/StoredRecords.h"
#include "store/ManagedObjectClassRegistry.h"

void APTransaction::registerClass() { store::ManagedObjectClassRegistry::registerClass<APTransaction>(kEntityName); }

std::optional<core::Decimal> APTransaction::amount() const { return decimalForKey("amount"); }
void APTransaction::setAmount(const std::optional<core::Decimal>& value) {
    setValueForKey("amount", storedrecords::value(value));
}
// Null when no receipt is set or the stored object is not an APReceipt.
std::shared_ptr<APReceipt> APTransaction::receipt() const {
    return std::dynamic_pointer_cast<APReceipt>(objectForKey("receipt"));
}
void APTransaction::setReceipt(const std::shared_ptr<APReceipt>& receipt) { setObjectForKey("receipt", receipt); }
std::shared_ptr<APPerson> APTransaction::person() const { return std::dynamic_pointer_cast<APPerson>(objectForKey("person")); }
void APTransaction::setPerson(const std::shared_ptr<APPerson>& person) { setObjectForKey("person", person); }
