/*
 * Reads and writes a tag's title under its store key and lists its receipts, typed as APReceipt,
 * from the stored relation; no copy is held here.
 */
#include "expenses/APTag.h"

#include "expenses/APReceipt.h"
#include "persons/StoredRecords.h"
#include "store/ManagedObjectClassRegistry.h"

void APTag::registerClass() { store::ManagedObjectClassRegistry::registerClass<APTag>(kEntityName); }

std::optional<std::string> APTag::title() const { return stringForKey("title"); }
void APTag::setTitle(const std::optional<std::string>& value) { setValueForKey("title", storedrecords::value(value)); }
std::vector<std::shared_ptr<APReceipt>> APTag::receipts() const {
    return storedrecords::typed<APReceipt>(objectsForKey("receipts"));
}
