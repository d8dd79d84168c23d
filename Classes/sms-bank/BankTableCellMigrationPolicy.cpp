/*
 * Registers a policy whose handler returns skip for whichever row it is given.
 */
#include "sms-bank/BankTableCellMigrationPolicy.h"

#include "store/MigrationPolicyRegistry.h"

void BankTableCellMigrationPolicy::registerPolicy() {
    store::MigrationPolicyRegistry::registerPolicy(
        kName, [](const store::MigrationRow&) { return store::MigrationOutcome::skip(); });
}
