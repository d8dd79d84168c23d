/*
 * Reads and writes an account's stored values and derives from the sort position whether its name
 * is a text key or the user's own words.
 */
#include "sms-bank/APAccount.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "sms-bank/SMSBankTypes.h"
#include "store/ManagedObjectClassRegistry.h"

void APAccount::registerClass() { store::ManagedObjectClassRegistry::registerClass<APAccount>(kEntityName); }

namespace {
// An absent text becomes an empty Value.
core::Value text(const std::optional<std::string>& value) { return value ? core::Value(*value) : core::Value(); }
}  // namespace

void APAccount::setAccountName(const std::optional<std::string>& name) { setValueForKey("accountName", text(name)); }
void APAccount::setAccountNumber(const std::optional<std::string>& number) {
    setValueForKey("accountNumber", text(number));
}
// A record with no stored position counts as an own account, so its name is shown as typed and not
// looked up.
int APAccount::sortPosition() const {
    return static_cast<int>(integerForKey("sortPosition").value_or(SMSBankAccountPositionOwn));
}
void APAccount::setSortPosition(int position) {
    setValueForKey("sortPosition", core::Value(static_cast<std::int64_t>(position)));
}

bool APAccount::isPreDefined() const { return sortPosition() != SMSBankAccountPositionOwn; }

std::string APAccount::displayName() const {
    const std::string name = accountName().value_or("");
    return isPreDefined() ? rmLocalizedString(name) : name;
}
