/*
 * Writes a store file with the first version of the data model, opens it through the current app
 * classes and checks that the records survive the migration. The old file is filled by key and
 * value, then placed where the app looks for its default store, so that reopening the stores is
 * what triggers the migration. A second reopening shows that the migrated file can also be written
 * to.
 */
#include <gtest/gtest.h>

#include "ExpenseStoreTest.h"
#include "core/FileManager.h"
#include "expenses/BizReceipt.h"
#include "sms-bank/BizSMSBank.h"
#include "support/OlderModelStore.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

class ModelMigrationTest : public ExpenseStoreTest {
protected:
    // The SMS bank's rows have a migration policy of their own.
    void SetUp() override {
        // The base fixture comes first; the registration has to be done before a test reopens an
        // old store, since the migration needs the policy by then.
        ExpenseStoreTest::SetUp();
        BizSMSBank::registerEntityClasses();
    }
};

// A store written by the app before the expense records had all their fields.
void writeVersionOneStore(const std::string& path) {
    // Receives the reason when the old store cannot be made, for the failure message.
    std::string why;
    auto context = testsupport::olderModelStore(1, path, why);
    // A fatal assertion leaves only this function, not the test that called it, which is also why
    // the function returns void.
    ASSERT_TRUE(context) << why;
    auto person = context->insertNewObject("APPerson");
    person->setValueForKey("firstName", core::Value("Kari"));
    person->setValueForKey("isOwner", core::Value(true));
    auto settlement = context->insertNewObject("APSettlement");
    settlement->setValueForKey("title", core::Value("Trip"));
    settlement->setValueForKey("creationDate", core::Value(core::Date(1362484800.0)));
    auto receipt = context->insertNewObject("APReceipt");
    receipt->setValueForKey("title", core::Value("Dinner"));
    // 39 significant digits, one more than the 38 that are expected back.
    receipt->setValueForKey("amount", core::Value(dec("123.456789012345678901234567890123456789")));
    receipt->setValueForKey("foreignCurrency", core::Value("USD"));
    receipt->setObjectForKey("settlement", settlement);
    auto transaction = context->insertNewObject("APTransaction");
    // The link is set from the transaction's side only; the test later reads it from the receipt's
    // side.
    transaction->setObjectForKey("receipt", receipt);
    transaction->setObjectForKey("person", person);
    auto tag = context->insertNewObject("APTag");
    tag->setValueForKey("title", core::Value("Food"));
    receipt->addObjectForKey("tags", tag);
    auto saved = context->save();
    ASSERT_TRUE(saved) << testsupport::errorText(saved);
}

TEST_F(ModelMigrationTest, AStoreOfTheFirstVersionOpensWithItsRecordsAndTheNewFieldsEmpty) {
    // The file must have the default name in the documents directory, or the reopened stores would
    // not pick it up.
    writeVersionOneStore(core::FileManager::documentsDirectory() + "/" + APCoreData::kDefaultStoreFileName);
    resetStores();

    auto owner = BizPerson::owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->firstName(), "Kari");
    EXPECT_EQ(owner->nickName(), std::nullopt);
    auto receipts = BizReceipt::receipts();
    ASSERT_TRUE(receipts);
    ASSERT_EQ(receipts->size(), 1u);
    const auto& receipt = receipts->front();
    EXPECT_EQ(receipt->title(), "Dinner");
    // Rounded to 38 significant digits: the ending 6789 has become 679.
    EXPECT_EQ(receipt->amount(), dec("123.45678901234567890123456789012345679"));
    EXPECT_EQ(receipt->foreignCurrency(), "USD");
    EXPECT_EQ(receipt->foreignAmount(), std::nullopt);
    EXPECT_EQ(receipt->sourceEnum(), std::nullopt);
    ASSERT_NE(receipt->settlement(), nullptr);
    EXPECT_EQ(receipt->settlement()->title(), "Trip");
    EXPECT_EQ(receipt->settlement()->creationDate(), core::Date(1362484800.0));
    // Kari has a share in the settlement's receipt but was never added to its persons, and the
    // migration does not infer that.
    EXPECT_TRUE(receipt->settlement()->persons().empty());
    ASSERT_EQ(receipt->transactions().size(), 1u);
    EXPECT_EQ(receipt->transactions().front()->person(), owner);
    ASSERT_EQ(receipt->tags().size(), 1u);
    EXPECT_EQ(receipt->tags().front()->title(), "Food");

    // The migrated store takes the new fields.
    receipt->setForeignAmount(dec("12"));
    receipt->settlement()->addPersonsObject(owner);
    ASSERT_TRUE(save());
    // Reopened once more, so that the values below come from the file and not from objects still
    // in memory.
    resetStores();
    auto again = BizReceipt::receipts();
    ASSERT_TRUE(again && again->size() == 1u);
    EXPECT_EQ(again->front()->foreignAmount(), dec("12"));
    EXPECT_EQ(again->front()->settlement()->persons().size(), 1u);
}

}  // namespace
