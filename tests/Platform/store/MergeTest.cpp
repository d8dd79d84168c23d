/*
 * Checks how a context takes in what another context has saved. The helper saves on a background
 * thread, and the did-save notification travels through the main run loop to the main context,
 * which merges it there. The tests then look at the main context's own objects to see which values
 * changed, which local edits survived and which objects were left out.
 */
#include <atomic>
#include <thread>

#include "support/ResultTesting.h"
#include "core/NotificationCenter.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

class MergeTest : public StoreTest {
protected:
    // Runs work on a background thread with its own context on the same coordinator, saves
    // there, and hands the did-save to the main thread, where the main context merges it.
    void saveInBackground(const std::function<void(ManagedObjectContext&)>& work) {
        // Fetched before the thread starts, so the worker never has to touch the main context.
        auto coordinator = main->persistentStoreCoordinator();
        std::atomic<bool> merged{false};
        // The queued block holds no ownership, so it does not prolong the life of the main
        // context.
        std::weak_ptr<ManagedObjectContext> target = main;
        std::thread([&] {
            auto background = ManagedObjectContext::create(coordinator);
            work(*background);
            // Registered after the work but before the save, and only for this sender.
            auto token = core::NotificationCenter::defaultCenter().addObserver(
                ManagedObjectContext::kDidSaveNotification, background.get(), [&](const core::Notification& notification) {
                    // The worker writes these fields and the test reads them after join, so they
                    // need no lock.
                    saveThread = std::this_thread::get_id();
                    saveSender = notification.sender;
                    // The notification is copied because the block runs after this callback has
                    // returned. The flag is captured by reference and relies on the wait at the
                    // end of the function.
                    core::RunLoop::main().post([target, notification, &merged] {
                        if (auto context = target.lock()) context->mergeChangesFromContextDidSaveNotification(notification);
                        // Set even if the context is gone, so the wait does not depend on a merge
                        // having happened.
                        merged = true;
                    });
                });
            // Kept for comparison with the sender only; the context no longer exists when the test
            // looks at it.
            backgroundContext = background.get();
            core::Error error;
            EXPECT_TRUE(testsupport::succeeded(background->save(), error)) << error.description();
        }).join();
        // After join the merge is merely queued, and running the loop here carries it out. The
        // limit of five seconds turns a missing notification into a failure instead of a hang.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return merged.load(); }, 5.0));
    }

    std::shared_ptr<ManagedObjectContext> main = ManagedObjectContext::create(openStore());
    std::thread::id saveThread;
    const void* saveSender = nullptr;
    const void* backgroundContext = nullptr;
};

TEST_F(MergeTest, ABackgroundSaveReachesTheMainContextThroughItsDidSaveNotification) {
    saveInBackground([](ManagedObjectContext& context) {
        auto trip = insert(context, "Settlement", {{"title", "Trip"}});
        insert(context, "Person", {{"firstName", "Ada"}})->addObjectForKey("settlements", trip);
    });
    EXPECT_NE(saveThread, std::this_thread::get_id());
    // The sender must be the context that saved, since observers filter by it.
    EXPECT_EQ(saveSender, backgroundContext);
    // Merged objects are registered: found without asking the store.
    auto people = fetch(*main, "Person");
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(texts(people[0]->objectsForKey("settlements"), "title"), std::vector<std::string>{"Trip"});
    EXPECT_FALSE(main->hasChanges());
}

TEST_F(MergeTest, InMemoryChangesWinPropertyByProperty) {
    auto ada = insert(*main, "Person", {{"firstName", "Ada"}, {"age", 30}, {"nickName", "A"}});
    ASSERT_TRUE(main->save());
    ada->setValueForKey("firstName", "Ada (edited)");  // unsaved here

    auto uri = ada->objectID().uriRepresentation();
    saveInBackground([&](ManagedObjectContext& context) {
        auto same = context.objectWithURI(uri);
        ASSERT_TRUE(same);
        same->setValueForKey("firstName", "Ada (background)");
        same->setValueForKey("age", 31);
    });
    // Both sides changed firstName and the unsaved edit wins; only the background changed age, so
    // 31 is taken over.
    EXPECT_EQ(ada->stringForKey("firstName"), "Ada (edited)");
    EXPECT_EQ(ada->integerForKey("age"), 31);
    EXPECT_EQ(ada->stringForKey("nickName"), "A");
    // The merged age does not count as a local change, so the next save has only firstName to
    // write.
    EXPECT_EQ(ada->changedKeys(), std::vector<std::string>{"firstName"});
    ASSERT_TRUE(main->save());

    auto fresh = ManagedObjectContext::create(main->persistentStoreCoordinator());
    auto stored = fetch(*fresh, "Person")[0];
    EXPECT_EQ(stored->stringForKey("firstName"), "Ada (edited)");
    EXPECT_EQ(stored->integerForKey("age"), 31);
}

TEST_F(MergeTest, AMergedDeleteLeavesTheObjectReadableButGone) {
    auto trip = insert(*main, "Settlement", {{"title", "Trip"}});
    auto taxi = insert(*main, "Receipt", {{"title", "Taxi"}});
    taxi->setObjectForKey("settlement", trip);
    ASSERT_TRUE(main->save());
    auto uri = taxi->objectID().uriRepresentation();
    saveInBackground([&](ManagedObjectContext& context) { context.deleteObject(context.objectWithURI(uri)); });
    EXPECT_TRUE(taxi->isDeleted());
    // The test's own pointer still gives the attribute values after the delete.
    EXPECT_EQ(taxi->stringForKey("title"), "Taxi");
    // The merge must also remove the receipt from the inverse side, on an object the background
    // did not edit directly.
    EXPECT_TRUE(trip->objectsForKey("receipts").empty());
    EXPECT_TRUE(fetch(*main, "Receipt").empty());
}

TEST_F(MergeTest, ASaveOfAnotherStoreIsNotMerged) {
    auto other = ManagedObjectContext::create(openStore("Other.sqlite"));
    // Everything happens on one thread here, so the observer merges at once, during the save.
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        ManagedObjectContext::kDidSaveNotification, other.get(),
        [&](const core::Notification& notification) { main->mergeChangesFromContextDidSaveNotification(notification); });
    insert(*other, "Person", {{"firstName", "Elsewhere"}});
    ASSERT_TRUE(other->save());
    // Checked before the fetch, so the merge alone answers for what is registered.
    EXPECT_TRUE(main->registeredObjects().empty());
    EXPECT_TRUE(fetch(*main, "Person").empty());
}

}  // namespace
}  // namespace storetest
