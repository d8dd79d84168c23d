/*
 * Runs a managed object context against SQLite-style store files opened by the fixture, covering
 * saves, fetches, sorting, rollback, validation and the thread check. A typical test writes
 * through one context, saves, then reads through a second one, because the first still holds its
 * own objects and could answer from memory. Contexts made from the same coordinator share one
 * store, and they see each other's work only once it has been saved. Most expectations compare
 * whole ordered lists of labels, so a wrong order fails just as a wrong member does.
 */
#include <thread>

#include "support/ResultTesting.h"
#include "core/Assert.h"
#include "store/StoreError.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

using store::SortDescriptor;

class ContextTest : public StoreTest {};

TEST_F(ContextTest, SavedObjectsComeBackInAnotherStackWithEveryAttributeKind) {
    // A double keeps about 17 significant digits, so any step that passed this value through one
    // would change the text compared below.
    auto decimal = *core::Decimal::fromString("12345678901234567890.123456789012345678");  // 38 digits
    {
        // The block drops this context and its objects before the store is opened again, so the
        // values checked below cannot come from them.
        auto context = ManagedObjectContext::create(openStore());
        // The values are picked to show loss: 0.1 has no exact binary form, 86400.5 carries half a
        // second past one day, and the bytes 0 and 255 would not survive being handled as C
        // strings or UTF-8 text.
        insert(*context, "Person", {{"firstName", "Ada"}, {"isOwner", true}, {"age", 36}, {"score", 0.1},
                                    {"balance", decimal}, {"birthday", core::Date(86400.5)},
                                    {"photo", core::Data{0, 1, 255}}});
        core::Error error;
        ASSERT_TRUE(testsupport::succeeded(context->save(), error)) << error.description();
    }
    auto context = ManagedObjectContext::create(openStore());
    auto people = fetch(*context, "Person");
    ASSERT_EQ(people.size(), 1u);
    auto& ada = *people[0];
    EXPECT_EQ(ada.stringForKey("firstName"), "Ada");
    EXPECT_EQ(ada.boolForKey("isOwner"), true);
    EXPECT_EQ(ada.integerForKey("age"), 36);
    // Exact equality is intended: the stored double must come back as the very same double, not a
    // rounded neighbour.
    EXPECT_EQ(ada.doubleForKey("score"), 0.1);
    EXPECT_EQ(ada.decimalForKey("balance")->toString(), "12345678901234567890.123456789012345678");
    EXPECT_EQ(ada.dateForKey("birthday")->timeIntervalSince1970(), 86400.5);
    EXPECT_EQ(ada.dataForKey("photo"), (core::Data{0, 1, 255}));
    // The attribute was never set, so it must read as null and not as an empty string.
    EXPECT_TRUE(ada.valueForKey("lastName").isNull());
    // Fetching and reading must not mark the context as changed.
    EXPECT_FALSE(context->hasChanges());
}

TEST_F(ContextTest, ObjectIDIsPermanentFromInsertAndFindsTheObjectAfterSave) {
    auto context = ManagedObjectContext::create(openStore());
    auto person = insert(*context, "Person", {{"firstName", "Ada"}});
    // Taken before the save, so the later comparison proves that saving does not replace the ID.
    std::string uri = person->objectID().uriRepresentation();
    EXPECT_FALSE(person->objectID().isTemporaryID());
    // Searching backwards from position 0 can only match at index 0, which makes this a test for
    // the prefix.
    EXPECT_EQ(person->objectID().uriPath().rfind("/Person/p", 0), 0u);
    ASSERT_TRUE(context->save());
    EXPECT_EQ(person->objectID().uriRepresentation(), uri);

    // A new context on the same coordinator has not seen the object, so the URI alone has to lead
    // to it.
    auto other = ManagedObjectContext::create(context->persistentStoreCoordinator());
    auto found = other->objectWithURI(uri);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stringForKey("firstName"), "Ada");
    EXPECT_EQ(found->objectID(), person->objectID());
    // One more digit names a row that was not inserted: an ID ending in p1 would become p19. The
    // lookup must give an empty result, not a placeholder object.
    EXPECT_FALSE(other->objectWithURI(uri + "9"));
    // The path has the right form, but the part that names the store does not match this one.
    EXPECT_FALSE(other->objectWithURI("x-solvra-store://elsewhere/Person/p1"));
}

TEST_F(ContextTest, FetchIncludesUnsavedInsertsAndLeavesOutUnsavedDeletes) {
    auto context = ManagedObjectContext::create(openStore());
    auto kept = insert(*context, "Person", {{"firstName", "Kept"}, {"isOwner", true}});
    auto gone = insert(*context, "Person", {{"firstName", "Gone"}, {"isOwner", true}});
    ASSERT_TRUE(context->save());

    // From here the store and the memory disagree on three objects: the store still has Gone,
    // lacks New, and holds Kept with isOwner true.
    context->deleteObject(gone);
    insert(*context, "Person", {{"firstName", "New"}, {"isOwner", true}});
    kept->setValueForKey("isOwner", false);  // an unsaved edit decides matching too

    // Judged by stored values alone this would return Kept and Gone. Pending state turns that
    // round: Kept no longer matches, Gone is deleted, and New matches without being saved.
    EXPECT_EQ(texts(fetch(*context, "Person", predicate("isOwner == YES")), "firstName"), std::vector<std::string>{"New"});
    // With no predicate, Kept returns despite its edit, since only the deleted object has to be
    // left out.
    EXPECT_EQ(texts(fetch(*context, "Person", {}, {{"firstName"}}), "firstName"), (std::vector<std::string>{"Kept", "New"}));

    store::FetchRequest storeOnly("Person");
    // Without pending changes only the two saved rows, Kept and Gone, count; New is ignored and
    // the unsaved delete has no effect.
    storeOnly.includesPendingChanges = false;
    EXPECT_EQ(context->executeFetchRequest(storeOnly)->size(), 2u);
}

TEST_F(ContextTest, SortsBySeveralKeysCaseInsensitivelyWithNilFirstAndLimits) {
    auto context = ManagedObjectContext::create(openStore());
    // A null first name leaves the attribute unset, and such an object shows up as "nil" in the
    // expected lists.
    for (auto [first, last] : std::vector<std::pair<const char*, const char*>>{
             {"bob", "b"}, {"Alice", "b"}, {"alice", "a"}, {nullptr, "c"}, {"Carl", "a"}}) {
        auto person = insert(*context, "Person", {{"lastName", last}});
        if (first) person->setValueForKey("firstName", first);
    }
    auto sorted = [&](std::vector<SortDescriptor> sort, size_t limit = 0) {
        // Once from the store alone, once with unsaved changes pending: the order must agree.
        auto fromStore = texts(fetch(*context, "Person", {}, sort, limit), "firstName");
        // A Tag cannot appear among Person results, so it makes the context dirty without altering
        // the expected answer.
        auto scratch = insert(*context, "Tag");
        auto withPending = texts(fetch(*context, "Person", {}, sort, limit), "firstName");
        // Takes the unsaved Tag away again, so that the next call once more begins with nothing
        // pending.
        context->deleteObject(scratch);
        EXPECT_EQ(fromStore, withPending);
        return fromStore;
    };
    // Must come before the first call of the lambda, or its first fetch would already run with
    // pending inserts.
    ASSERT_TRUE(context->save());
    using V = std::vector<std::string>;
    // The flags after the key are ascending and ignore case. Alice and alice tie here and stay in
    // the order in which they were inserted.
    EXPECT_EQ(sorted({{"firstName", true, true}}), (V{"nil", "Alice", "alice", "bob", "Carl"}));
    // With case respected, capitals come before small letters, so Carl moves ahead of alice.
    EXPECT_EQ(sorted({{"firstName", true, false}}), (V{"nil", "Alice", "Carl", "alice", "bob"}));
    // Descending order puts nil last, but the tied pair is not reversed: Alice still precedes
    // alice.
    EXPECT_EQ(sorted({{"firstName", false, true}}), (V{"Carl", "bob", "Alice", "alice", "nil"}));
    // The second key works only within equal last names: "a" gives Carl, alice; "b" gives bob,
    // Alice; "c" gives nil.
    EXPECT_EQ(sorted({{"lastName", true, false}, {"firstName", false, true}}), (V{"Carl", "alice", "bob", "Alice", "nil"}));
    // The limit cuts the list after sorting, so these are the first two of the full order, not the
    // first two inserted. The default limit of 0 lets all five through.
    EXPECT_EQ(sorted({{"firstName", true, true}}, 2), (V{"nil", "Alice"}));
}

TEST_F(ContextTest, DecimalsSortAndCompareByValueNotText) {
    auto context = ManagedObjectContext::create(openStore());
    // Compared as text, "9.5" would rank above "100.25" and "10", so these amounts separate a
    // numeric order from a textual one.
    for (const char* amount : {"10", "9.5", "-2", "100.25", "0.000001"})
        insert(*context, "Receipt", {{"title", amount}, {"amount", *core::Decimal::fromString(amount)}});
    ASSERT_TRUE(context->save());
    EXPECT_EQ(texts(fetch(*context, "Receipt", {}, {{"amount", false}}), "title"),
              (std::vector<std::string>{"100.25", "10", "9.5", "0.000001", "-2"}));
    // As text, every amount here sorts below "9.75" and nothing would match; by value, 10 and
    // 100.25 do.
    EXPECT_EQ(texts(fetch(*context, "Receipt", predicate("amount > 9.75"), {{"amount"}}), "title"),
              (std::vector<std::string>{"10", "100.25"}));
}

TEST_F(ContextTest, FetchOnAParentEntityReturnsItsSubEntities) {
    auto context = ManagedObjectContext::create(openStore());
    insert(*context, "Bank", {{"name", "B"}, {"region", "North"}});
    insert(*context, "Post", {{"name", "P"}, {"unitNumber", 7}});
    // Inserted last but named A, so the expected A, B, P comes from sorting across both
    // sub-entities together, not from insertion order or grouping by entity.
    insert(*context, "Bank", {{"name", "A"}, {"region", "South"}});
    ASSERT_TRUE(context->save());

    auto other = ManagedObjectContext::create(context->persistentStoreCoordinator());
    auto offices = fetch(*other, "Office", {}, {{"name"}});
    ASSERT_EQ(texts(offices, "name"), (std::vector<std::string>{"A", "B", "P"}));
    // Objects fetched through the parent keep their own entity, which is why unitNumber can be
    // read from the Post.
    EXPECT_EQ(offices[2]->entity().name(), "Post");
    EXPECT_EQ(offices[2]->integerForKey("unitNumber"), 7);
    EXPECT_EQ(texts(fetch(*other, "Bank", predicate("region BEGINSWITH 'N'")), "name"), std::vector<std::string>{"B"});
    // A fetch on one sub-entity must not pick up its siblings: one Post out of three saved
    // offices.
    EXPECT_EQ(fetch(*other, "Post").size(), 1u);
}

TEST_F(ContextTest, ASaveWritesOnlyTheValuesItChanged) {
    auto coordinator = openStore();
    auto here = ManagedObjectContext::create(coordinator);
    insert(*here, "Person", {{"firstName", "Ada"}, {"age", 30}, {"balance", core::Decimal(5)}});
    ASSERT_TRUE(here->save());
    // Another context changes the age; this one does not hear of it and keeps the value it has.
    auto there = ManagedObjectContext::create(coordinator);
    auto elsewhere = fetch(*there, "Person");
    ASSERT_EQ(elsewhere.size(), 1u);
    elsewhere[0]->setValueForKey("age", 31);
    ASSERT_TRUE(there->save());
    // The person is already registered in this context, so the fetch returns it with age 30
    // although the store now holds 31.
    auto person = fetch(*here, "Person");
    ASSERT_EQ(person.size(), 1u);
    EXPECT_EQ(person[0]->integerForKey("age"), 30);

    // If the save wrote the whole row, the stale 30 would overwrite 31. Only firstName and balance
    // may be written, which the last check on age confirms.
    person[0]->setValueForKey("firstName", "Ada L.");
    person[0]->setValueForKey("balance", core::Decimal(6));
    ASSERT_TRUE(here->save());
    // Neither earlier context is used to check the outcome, since both hold values of their own.
    auto stored = fetch(*ManagedObjectContext::create(coordinator), "Person");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->stringForKey("firstName"), "Ada L.");
    EXPECT_EQ(stored[0]->decimalForKey("balance"), core::Decimal(6));
    EXPECT_EQ(stored[0]->integerForKey("age"), 31);
}

TEST_F(ContextTest, RollbackDropsInsertsEditsAndDeletes) {
    auto context = ManagedObjectContext::create(openStore());
    auto ada = insert(*context, "Person", {{"firstName", "Ada"}});
    auto settlement = insert(*context, "Settlement", {{"title", "Trip"}});
    // Only the settlement's side is set; the check on ada's settlements after the rollback reads
    // the inverse.
    settlement->addObjectForKey("persons", ada);
    ASSERT_TRUE(context->save());

    ada->setValueForKey("firstName", "Changed");
    context->deleteObject(settlement);
    auto extra = insert(*context, "Person", {{"firstName", "Extra"}});
    EXPECT_TRUE(context->hasChanges());
    // One call has to undo an edit, a delete and an insert. The pointers taken earlier stay in
    // use, so the existing objects themselves must be restored.
    context->rollback();

    EXPECT_FALSE(context->hasChanges());
    EXPECT_EQ(ada->stringForKey("firstName"), "Ada");
    EXPECT_FALSE(settlement->isDeleted());
    EXPECT_EQ(ada->objectsForKey("settlements").size(), 1u);
    // This object has no saved state to return to, so it ends up marked as deleted while the
    // caller still holds it.
    EXPECT_TRUE(extra->isDeleted());
    EXPECT_EQ(texts(fetch(*context, "Person"), "firstName"), std::vector<std::string>{"Ada"});
}

TEST_F(ContextTest, ValidationFailureSavesNothingAndKeepsTheChanges) {
    auto context = ManagedObjectContext::create(openStore());
    insert(*context, "Person", {{"firstName", "Ada"}});
    auto settlement = insert(*context, "Settlement");
    settlement->setValueForKey("title", core::Value());  // title is required
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(context->save(), error));
    EXPECT_EQ(error.code(), store::StoreError::kValidationMissingMandatoryProperty);
    EXPECT_TRUE(context->hasChanges());

    auto other = ManagedObjectContext::create(context->persistentStoreCoordinator());
    // Ada was valid on her own, yet she is absent as well: one invalid object stops the whole
    // save.
    EXPECT_TRUE(fetch(*other, "Person").empty());
    settlement->setValueForKey("title", "Fixed");
    // Both inserts are still pending after the failure, so correcting the title is enough and
    // nothing has to be inserted again.
    EXPECT_TRUE(testsupport::succeeded(context->save(), error)) << error.description();
    EXPECT_EQ(fetch(*other, "Person").size(), 1u);
}

TEST_F(ContextTest, AFailedFetchReportsAnErrorAndNoResult) {
    auto context = ManagedObjectContext::create(openStore());
    insert(*context, "Person", {{"firstName", "Ada"}});
    ASSERT_TRUE(context->save());
    store::FetchRequest request("Person");
    request.predicate = predicate("noSuchKey == 1");
    core::Error error;
    // The three failures have different causes: a key the entity lacks, an entity the model lacks,
    // and below that a context with no coordinator.
    EXPECT_FALSE(testsupport::succeeded(context->executeFetchRequest(request), error));
    EXPECT_NE(error.localizedDescription(), "");
    EXPECT_FALSE(testsupport::succeeded(context->executeFetchRequest(store::FetchRequest("NoSuchEntity")), error));

    auto detached = ManagedObjectContext::create(nullptr);
    EXPECT_FALSE(testsupport::succeeded(detached->executeFetchRequest(store::FetchRequest("Person")), error));
    EXPECT_FALSE(testsupport::succeeded(detached->save(), error) && detached->hasChanges());
}

TEST_F(ContextTest, TransientAttributesLiveInMemoryOnly) {
    auto context = ManagedObjectContext::create(openStore());
    auto tag = insert(*context, "Tag", {{"title", "Food"}, {"titleEditing", "Foo"}});
    ASSERT_TRUE(context->save());
    // Saving does not clear the transient value in the context that set it; only the second
    // context, which has the store to go by, reads null.
    EXPECT_EQ(tag->stringForKey("titleEditing"), "Foo");
    auto other = ManagedObjectContext::create(context->persistentStoreCoordinator());
    auto tags = fetch(*other, "Tag");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_TRUE(tags[0]->valueForKey("titleEditing").isNull());
}

TEST_F(ContextTest, TransformableValuesRoundTripAsKeyedArchives) {
    // Containers inside a container, with numbers, text and a decimal mixed, so the archive must
    // keep nesting as well as values.
    core::Value style = core::Value::Dictionary{{"colour", "red"}, {"sizes", core::Value::Array{1, 2.5, "x"}},
                                                {"rate", *core::Decimal::fromString("0.125")}};
    auto context = ManagedObjectContext::create(openStore());
    insert(*context, "Tag", {{"title", "Styled"}, {"style", style}});
    ASSERT_TRUE(context->save());
    auto other = ManagedObjectContext::create(context->persistentStoreCoordinator());
    EXPECT_EQ(fetch(*other, "Tag")[0]->valueForKey("style"), style);
}

TEST_F(ContextTest, TwoStoresOfOneModelAreIndependent) {
    // The model and default entity names are the same for both contexts; only the file name passed
    // to openStore separates them.
    auto main = ManagedObjectContext::create(openStore("Main.sqlite"));
    auto cache = ManagedObjectContext::create(openStore("personCache"));
    insert(*main, "Person", {{"firstName", "Main"}});
    insert(*cache, "Person", {{"firstName", "Cached"}});
    ASSERT_TRUE(main->save());
    ASSERT_TRUE(cache->save());
    EXPECT_EQ(texts(fetch(*main, "Person"), "firstName"), std::vector<std::string>{"Main"});
    EXPECT_EQ(texts(fetch(*cache, "Person"), "firstName"), std::vector<std::string>{"Cached"});
    // Independent data is not enough: each store must also have an identifier of its own.
    EXPECT_NE(main->persistentStoreCoordinator()->storeIdentifier(), cache->persistentStoreCoordinator()->storeIdentifier());
}

TEST_F(ContextTest, UseFromAnotherThreadIsAnAssertion) {
    auto context = ManagedObjectContext::create(openStore());
    // The deliberate violation would otherwise end the test process. The mode is shared by all
    // tests, so it has to be put back.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    // Leftovers from earlier would spoil the count of exactly one expected below.
    core::Assertions::clearRecorded();
    // Joining first means the violation has been recorded before the list is read.
    std::thread([&] { context->hasChanges(); }).join();
    auto recorded = core::Assertions::recorded();
    // Restored before the checks, because a failing ASSERT returns at once and would leave later
    // tests in recording mode.
    core::Assertions::setMode(core::AssertMode::Abort);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_NE(recorded[0].message.find("thread"), std::string::npos);
}

}  // namespace
}  // namespace storetest
