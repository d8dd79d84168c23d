#include <gtest/gtest.h>

#include <cstdlib>

#include "ExpenseStoreTest.h"
#include "core/FileManager.h"
#include "expenses/BizReceipt.h"
#include "sms-bank/BizSMSBank.h"
#include "store/ModelLoader.h"
#include "support/ResultTesting.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

class ModelMigrationTest : public ExpenseStoreTest {
protected:
    // The SMS bank's rows have a migration policy of their own.
    void SetUp() override {
        ExpenseStoreTest::SetUp();
        BizSMSBank::registerEntityClasses();
    }
};

// A store written by the app before the expense records had all their fields.
void writeVersionOneStore(const std::string& path) {
    const std::string folder = std::string(std::getenv("SOLVRA_RESOURCES")) + "/SolvraEntityMap.model";
    const auto json = core::FileManager::read(folder + "/SolvraEntityMap-1.json");
    ASSERT_TRUE(json);
    auto model = store::ModelLoader::loadVersion("SolvraEntityMap", std::string(json->begin(), json->end()));
    ASSERT_TRUE(model) << testsupport::errorText(model);
    auto coordinator = store::PersistentStoreCoordinator::open(*model, path);
    ASSERT_TRUE(coordinator) << testsupport::errorText(coordinator);
    auto context = store::ManagedObjectContext::create(*coordinator);
    auto person = context->insertNewObject("APPerson");
    person->setValueForKey("firstName", core::Value("Kari"));
    person->setValueForKey("isOwner", core::Value(true));
    auto settlement = context->insertNewObject("APSettlement");
    settlement->setValueForKey("title", core::Value("Trip"));
    settlement->setValueForKey("creationDate", core::Value(core::Date(1362484800.0)));
    auto receipt = context->insertNewObject("APReceipt");
    receipt->setValueForKey("title", core::Value("Dinner"));
    receipt->setValueForKey("amount", core::Value(dec("123.456789012345678901234567890123456789")));
    receipt->setValueForKey("foreignCurrency", core::Value("USD"));
    receipt->setObjectForKey("settlement", settlement);
    auto transaction = context->insertNewObject("APTransaction");
    transaction->setObjectForKey("receipt", receipt);
    transaction->setObjectForKey("person", person);
    auto tag = context->insertNewObject("APTag");
    tag->setValueForKey("title", core::Value("Food"));
    receipt->addObjectForKey("tags", tag);
    auto saved = context->save();
    ASSERT_TRUE(saved) << testsupport::errorText(saved);
}

TEST_F(ModelMigrationTest, AStoreOfTheFirstVersionOpensWithItsRecordsAndTheNewFieldsEmpty) {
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
    EXPECT_EQ(receipt->amount(), dec("123.45678901234567890123456789012345679"));
    EXPECT_EQ(receipt->foreignCurrency(), "USD");
    EXPECT_EQ(receipt->foreignAmount(), std::nullopt);
    EXPECT_EQ(receipt->sourceEnum(), std::nullopt);
    ASSERT_NE(receipt->settlement(), nullptr);
    EXPECT_EQ(receipt->settlement()->title(), "Trip");
    EXPECT_EQ(receipt->settlement()->creationDate(), core::Date(1362484800.0));
    EXPECT_TRUE(receipt->settlement()->persons().empty());
    ASSERT_EQ(receipt->transactions().size(), 1u);
    EXPECT_EQ(receipt->transactions().front()->person(), owner);
    ASSERT_EQ(receipt->tags().size(), 1u);
    EXPECT_EQ(receipt->tags().front()->title(), "Food");

    // The migrated store takes the new fields.
    receipt->setForeignAmount(dec("12"));
    receipt->settlement()->addPersonsObject(owner);
    ASSERT_TRUE(save());
    resetStores();
    auto again = BizReceipt::receipts();
    ASSERT_TRUE(again && again->size() == 1u);
    EXPECT_EQ(again->front()->foreignAmount(), dec("12"));
    EXPECT_EQ(again->front()->settlement()->persons().size(), 1u);
}

}  // namespace
