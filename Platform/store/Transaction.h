#pragma once

#include "core/Result.h"

namespace store {

class SqliteDatabase;

// A scoped transaction on one connection: begin() starts it, commit() ends it, and one that
// is still open when the scope ends is rolled back.
class Transaction {
public:
    explicit Transaction(SqliteDatabase& db) : db_(db) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // BEGIN IMMEDIATE: takes the write lock at once.
    core::Result<void> begin();
    // On failure the transaction is rolled back.
    core::Result<void> commit();
    void rollback();
    bool isOpen() const { return open_; }

private:
    SqliteDatabase& db_;
    bool open_ = false;
};

}  // namespace store
