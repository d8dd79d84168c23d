#pragma once

// The store's migration policy for form rows: none is carried into a migrated store, since
// every launch recreates them.
class BankTableCellMigrationPolicy {
public:
    static constexpr const char* kName = "BankTableCellMigrationPolicy";
    static void registerPolicy();
};
