/*
 * Tracks one SQLite transaction with a flag, so that rollback, explicit or from the destructor,
 * does nothing unless one is open.
 */
#include "store/Transaction.h"

#include "store/SqliteDatabase.h"

namespace store {

Transaction::~Transaction() { rollback(); }

core::Result<void> Transaction::begin() {
    SOLVRA_ASSERT(!open_, "a transaction was begun twice");
    SOLVRA_TRY(db_.execute("BEGIN IMMEDIATE"));
    open_ = true;
    return {};
}

core::Result<void> Transaction::commit() {
    SOLVRA_ASSERT(open_, "a transaction that is not open was committed");
    auto committed = db_.execute("COMMIT");
    // A failed COMMIT can leave the transaction open in SQLite, which would block the next BEGIN.
    if (!committed) {
        rollback();
        return committed;
    }
    open_ = false;
    return {};
}

void Transaction::rollback() {
    if (!open_) return;
    open_ = false;
    (void)db_.execute("ROLLBACK");
}

}  // namespace store
