/*
 * Stores a form row's texts and its links to an account and a person.
 */
#include "sms-bank/APBankTableCell.h"

#include "store/ManagedObjectClassRegistry.h"

void APBankTableCell::registerClass() {
    store::ManagedObjectClassRegistry::registerClass<APBankTableCell>(kEntityName);
}

// The stored link is untyped, so it is cast; no link, or an object of another class, gives null.
std::shared_ptr<APAccount> APBankTableCell::account() const {
    return std::dynamic_pointer_cast<APAccount>(objectForKey("account"));
}
void APBankTableCell::setAccount(const std::shared_ptr<APAccount>& account) { setObjectForKey("account", account); }

std::shared_ptr<APPerson> APBankTableCell::person() const {
    return std::dynamic_pointer_cast<APPerson>(objectForKey("person"));
}
void APBankTableCell::setPerson(const std::shared_ptr<APPerson>& person) { setObjectForKey("person", person); }

// Shared by the text setters: no value stores an empty Value, while an empty string is stored as
// text.
void APBankTableCell::setText(const char* key, const std::optional<std::string>& value) {
    setValueForKey(key, value ? core::Value(*value) : core::Value());
}
