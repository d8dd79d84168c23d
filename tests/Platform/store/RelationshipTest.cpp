/*
 * Checks that both sides of a relationship stay in step, in memory and on disk, and that delete
 * rules and type checks hold. A test changes one side in the fixture's context and reads the
 * inverse at once, before any save. After a save it reads again through saved, whose fresh context
 * holds none of the objects already changed in memory, so the answer comes from what was written.
 * The last test switches the assertion mode, which is static state, and has to set it back.
 */
#include "support/ResultTesting.h"
#include "core/Assert.h"
#include "store/StoreError.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

class RelationshipTest : public StoreTest {
protected:
    std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::create(openStore());
    // A context on the same store that sees only what was saved.
    Objects saved(const std::string& entity, std::vector<store::SortDescriptor> sort = {}) {
        auto fresh = ManagedObjectContext::create(context->persistentStoreCoordinator());
        // The caller receives only the objects, so the fixture keeps their context alive for
        // relationships that are followed later.
        others_.push_back(fresh);
        return fetch(*fresh, entity, {}, std::move(sort));
    }

private:
    std::vector<std::shared_ptr<ManagedObjectContext>> others_;
};

TEST_F(RelationshipTest, SettingAToOneMovesTheObjectBetweenInverseSets) {
    auto trip = insert(*context, "Settlement", {{"title", "Trip"}});
    auto party = insert(*context, "Settlement", {{"title", "Party"}});
    auto receipt = insert(*context, "Receipt", {{"title", "Taxi"}});

    // Only the to-one side is written here; the sets of both settlements have to follow, and
    // moving to party must also take the receipt out of trip.
    receipt->setObjectForKey("settlement", trip);
    EXPECT_EQ(trip->objectsForKey("receipts"), Objects{receipt});
    receipt->setObjectForKey("settlement", party);
    EXPECT_TRUE(trip->objectsForKey("receipts").empty());
    EXPECT_EQ(party->objectsForKey("receipts"), Objects{receipt});

    // Now the set side is changed, and the receipt's own reference must become null and then point
    // to trip.
    party->removeObjectForKey("receipts", receipt);
    EXPECT_EQ(receipt->objectForKey("settlement"), nullptr);
    trip->addObjectForKey("receipts", receipt);
    EXPECT_EQ(receipt->objectForKey("settlement"), trip);
    ASSERT_TRUE(context->save());

    auto receipts = saved("Receipt");
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0]->objectForKey("settlement")->stringForKey("title"), "Trip");
    // Following the relationship out and back must lead to the very receipts that the fetch
    // returned.
    EXPECT_EQ(receipts[0]->objectForKey("settlement")->objectsForKey("receipts"), receipts);
}

TEST_F(RelationshipTest, ManyToManyKeepsBothSidesInStepAndPersists) {
    auto ada = insert(*context, "Person", {{"firstName", "Ada"}});
    auto bob = insert(*context, "Person", {{"firstName", "Bob"}});
    auto trip = insert(*context, "Settlement", {{"title", "Trip"}});
    // One link is made from each side, so neither direction can work by itself alone.
    ada->addObjectForKey("settlements", trip);
    trip->addObjectForKey("persons", bob);
    EXPECT_EQ(texts(trip->objectsForKey("persons"), "firstName"), (std::vector<std::string>{"Ada", "Bob"}));
    EXPECT_EQ(bob->objectsForKey("settlements"), Objects{trip});
    ASSERT_TRUE(context->save());

    // Changed on the side that does not hold the join rows.
    trip->removeObjectForKey("persons", ada);
    EXPECT_TRUE(ada->objectsForKey("settlements").empty());
    ASSERT_TRUE(context->save());

    auto settlements = saved("Settlement");
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_EQ(texts(settlements[0]->objectsForKey("persons"), "firstName"), std::vector<std::string>{"Bob"});
    // Sorting by firstName puts Ada at index 0; her link must be gone from the store, not just
    // from the loaded sets.
    EXPECT_EQ(texts(saved("Person", {{"firstName"}})[0]->objectsForKey("settlements"), "title"), std::vector<std::string>{});
}

TEST_F(RelationshipTest, UnsavedChangesOnTheOtherSideShowWhenASetIsFirstRead) {
    auto trip = insert(*context, "Settlement", {{"title", "Trip"}});
    auto taxi = insert(*context, "Receipt", {{"title", "Taxi"}});
    taxi->setObjectForKey("settlement", trip);
    ASSERT_TRUE(context->save());

    // A second context starts with nothing loaded, which makes the late first read below possible.
    auto other = ManagedObjectContext::create(context->persistentStoreCoordinator());
    auto receipt = fetch(*other, "Receipt")[0];
    auto dinner = insert(*other, "Receipt", {{"title", "Dinner"}});
    auto settlement = receipt->objectForKey("settlement");  // its receipts are not read yet
    // Both changes happen while the set is unread. Its first read has to start from the saved
    // Taxi, add Dinner and take Taxi out, which leaves Dinner alone.
    dinner->setObjectForKey("settlement", settlement);
    receipt->setObjectForKey("settlement", nullptr);
    EXPECT_EQ(texts(settlement->objectsForKey("receipts"), "title"), std::vector<std::string>{"Dinner"});
}

TEST_F(RelationshipTest, DeleteNullifiesInversesAndCascades) {
    auto ada = insert(*context, "Person", {{"firstName", "Ada"}});
    auto trip = insert(*context, "Settlement", {{"title", "Trip"}});
    auto taxi = insert(*context, "Receipt", {{"title", "Taxi"}});
    auto food = insert(*context, "Tag", {{"title", "Food"}});
    auto share = insert(*context, "Transaction");
    // Ada is linked to the trip directly, to the taxi as creditor and to the share as its person,
    // so deleting the trip must clear three different inverses on her.
    trip->addObjectForKey("persons", ada);
    trip->addObjectForKey("receipts", taxi);
    taxi->addObjectForKey("tags", food);
    taxi->setObjectForKey("creditor", ada);
    taxi->addObjectForKey("transactions", share);
    share->setObjectForKey("person", ada);
    ASSERT_TRUE(context->save());

    context->deleteObject(food);  // nullify: the receipt simply loses it
    EXPECT_TRUE(taxi->objectsForKey("tags").empty());
    context->deleteObject(trip);  // cascade: receipts, and their transactions
    EXPECT_TRUE(taxi->isDeleted());
    EXPECT_TRUE(share->isDeleted());
    EXPECT_TRUE(ada->objectsForKey("settlements").empty());
    EXPECT_TRUE(ada->objectsForKey("credits").empty());
    EXPECT_TRUE(ada->objectsForKey("transactions").empty());
    ASSERT_TRUE(context->save());

    EXPECT_TRUE(saved("Receipt").empty());
    EXPECT_TRUE(saved("Transaction").empty());
    EXPECT_TRUE(saved("Tag").empty());
    // Ada outlives the trip: the cascade reaches receipts and transactions but not the persons of
    // a settlement.
    auto people = saved("Person");
    ASSERT_EQ(people.size(), 1u);
    EXPECT_TRUE(people[0]->objectsForKey("settlements").empty());
}

TEST_F(RelationshipTest, DenyRefusesTheSaveUntilTheDestinationsAreGone) {
    auto account = insert(*context, "Account", {{"accountName", "Main"}});
    auto cell = insert(*context, "Cell", {{"cellTitle", "Row"}});
    cell->setObjectForKey("account", account);
    ASSERT_TRUE(context->save());

    // Deleting is accepted at once; the deny rule is checked by the save, while the cell still
    // points to the account.
    context->deleteObject(account);
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(context->save(), error));
    EXPECT_EQ(error.code(), store::StoreError::kValidationRelationshipDeniedDelete);
    // Read through a fresh context, so this shows that the refused save removed nothing from the
    // store.
    EXPECT_EQ(saved("Account").size(), 1u);

    // The account stays marked as deleted after the refusal, so removing the cell is enough for
    // the next save to delete both.
    context->deleteObject(cell);
    EXPECT_TRUE(testsupport::succeeded(context->save(), error)) << error.description();
    EXPECT_TRUE(saved("Account").empty());
    EXPECT_TRUE(saved("Cell").empty());
}

TEST_F(RelationshipTest, UnsuitableObjectsAreRefusedWithAnAssertion) {
    auto receipt = insert(*context, "Receipt");
    auto tag = insert(*context, "Tag");
    // The second context shares the coordinator, so stranger has the right entity and the right
    // store and can be refused only for its context.
    auto foreign = ManagedObjectContext::create(context->persistentStoreCoordinator());
    auto stranger = insert(*foreign, "Settlement");
    // Recording lets all three refusals run in one test instead of stopping at the first, and
    // clearing the list keeps earlier entries out of the count.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    receipt->setObjectForKey("settlement", tag);       // wrong entity
    receipt->setObjectForKey("settlement", stranger);  // another context
    receipt->setValueForKey("amount", "twelve");       // not a decimal
    auto recorded = core::Assertions::recorded().size();
    // The mode goes back to Abort before the checks, so that assertions raised from here on are no
    // longer just recorded.
    core::Assertions::setMode(core::AssertMode::Abort);
    EXPECT_EQ(recorded, 3u);
    // A refused call must also leave the old value alone, here null in both cases.
    EXPECT_EQ(receipt->objectForKey("settlement"), nullptr);
    EXPECT_TRUE(receipt->valueForKey("amount").isNull());
}

}  // namespace
}  // namespace storetest
