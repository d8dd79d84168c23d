/*
 * Checks that a Transaction ties a SQLite transaction to a scope: it is rolled back unless
 * committed, and reports through isOpen whether it is still pending. The fixture opens a database
 * with one empty notes table, and the tests insert rows and watch count() before and after a
 * transaction ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "store/SqliteDatabase.h"
#include "store/Transaction.h"

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = store::SqliteDatabase::open(std::string(std::getenv("SOLVRA_HOME")) + "/notes.sqlite",
                                                  store::SqliteDatabase::Mode::ReadWriteCreate);
        ASSERT_TRUE(opened);
        db = std::move(opened).value();
        // Plain CREATE TABLE fails if the table exists, so each test needs a home folder without
        // an earlier notes.sqlite.
        ASSERT_TRUE(db->execute("CREATE TABLE notes (body TEXT NOT NULL)"));
    }

    long long count() {
        auto rows = db->scalar("SELECT COUNT(*) FROM notes");
        // A failed query, a missing value and a non-integer all become -1, which no real count
        // equals.
        return rows && *rows ? (*rows)->asInt64().value_or(-1) : -1;
    }

    std::unique_ptr<store::SqliteDatabase> db;
};

}  // namespace

TEST_F(TransactionTest, LeftUncommittedRollsBack) {
    {
        store::Transaction transaction(*db);
        ASSERT_TRUE(transaction.begin());
        ASSERT_TRUE(db->execute("INSERT INTO notes VALUES ('dropped')"));
        // The connection sees its own uncommitted row, so the 0 after the block comes from the
        // rollback and not from a failed insert.
        EXPECT_EQ(count(), 1);
        EXPECT_TRUE(transaction.isOpen());
    }
    EXPECT_EQ(count(), 0);
    // The connection is free for the next transaction.
    store::Transaction next(*db);
    EXPECT_TRUE(next.begin());
}

TEST_F(TransactionTest, CommittedChangesStayAndAnExplicitRollbackDropsThem) {
    {
        store::Transaction transaction(*db);
        ASSERT_TRUE(transaction.begin());
        ASSERT_TRUE(db->execute("INSERT INTO notes VALUES ('kept')"));
        ASSERT_TRUE(transaction.commit());
        EXPECT_FALSE(transaction.isOpen());
    }
    // The committed transaction's destructor has run by now and must not have undone the row.
    EXPECT_EQ(count(), 1);

    store::Transaction transaction(*db);
    ASSERT_TRUE(transaction.begin());
    ASSERT_TRUE(db->execute("INSERT INTO notes VALUES ('dropped')"));
    transaction.rollback();
    EXPECT_FALSE(transaction.isOpen());
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, ABeginThatFailsLeavesNothingOpen) {
    store::Transaction outer(*db);
    ASSERT_TRUE(outer.begin());
    store::Transaction inner(*db);
    auto nested = inner.begin();  // SQLite has no nested BEGIN
    ASSERT_FALSE(nested);
    EXPECT_EQ(nested.error().domain(), store::SqliteStatement::kErrorDomain);
    // The inner object never began anything, so its destructor must leave the outer transaction
    // alone, which can still commit.
    EXPECT_FALSE(inner.isOpen());
    EXPECT_TRUE(outer.commit());
}
