#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Error.h"
#include "core/Result.h"
#include "core/NotificationCenter.h"
#include "store/FetchRequest.h"
#include "store/ManagedObject.h"
#include "store/PersistentStoreCoordinator.h"

namespace store {

class SaveChanges;

// A scratch pad of managed objects over one coordinator, used on the thread that made it
// (every call checks this with an assertion). Changes stay in memory until save(), which
// writes them in one SQLite transaction and then posts kDidSaveNotification on the saving
// thread, with this context as sender and the inserted, updated and deleted objects in the
// user info. Another context takes a save in with mergeChangesFromContextDidSaveNotification().
//
// Unsaved changes are also reported, grouped, as kObjectsDidChangeNotification: on the main
// thread when the current turn of the run loop ends, elsewhere when processPendingChanges()
// or save() is called. Merges report theirs at once.
class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
public:
    static constexpr const char* kDidSaveNotification = "NSManagedObjectContextDidSaveNotification";
    static constexpr const char* kObjectsDidChangeNotification = "NSManagedObjectContextObjectsDidChangeNotification";
    static constexpr const char* kInsertedObjectsKey = "inserted";
    static constexpr const char* kUpdatedObjectsKey = "updated";
    static constexpr const char* kDeletedObjectsKey = "deleted";
    // The did-save notification's thread-safe record of the saved values, which merges read.
    static constexpr const char* kSavedChangesKey = "savedChanges";

    // In a merge, whose value wins a property that both sides changed.
    enum class MergePolicy { InMemoryWinsByProperty, StoreWinsByProperty };

    // A context without a coordinator answers fetches with an error and cannot save.
    static std::shared_ptr<ManagedObjectContext> create(std::shared_ptr<PersistentStoreCoordinator> coordinator);
    ~ManagedObjectContext();

    const std::shared_ptr<PersistentStoreCoordinator>& persistentStoreCoordinator() const { return coordinator_; }
    std::shared_ptr<const ManagedObjectModel> model() const;
    MergePolicy mergePolicy() const { return mergePolicy_; }
    void setMergePolicy(MergePolicy policy) { mergePolicy_ = policy; }

    // A new object of the entity (made by its registered class), with its defaults and a
    // permanent ID; nullptr (with an assertion) for an unknown or abstract entity.
    std::shared_ptr<ManagedObject> insertNewObject(const std::string& entityName);
    // Marks the object deleted; its relationships follow their delete rules at once
    // (nullify, cascade), and deny is checked when saving.
    void deleteObject(const std::shared_ptr<ManagedObject>& object);

    bool hasChanges() const;
    std::vector<std::shared_ptr<ManagedObject>> insertedObjects() const;
    std::vector<std::shared_ptr<ManagedObject>> updatedObjects() const;
    std::vector<std::shared_ptr<ManagedObject>> deletedObjects() const;
    std::vector<std::shared_ptr<ManagedObject>> registeredObjects() const;

    // Validates and writes every change in one transaction; an error (and all changes still
    // pending) when validation or the store refuses.
    core::Result<void> save();
    // Drops every unsaved change.
    void rollback();
    // Forgets every object (they keep their values but no longer belong to the context).
    void reset();

    // The object with the ID, read from the store when not yet registered; nullptr when the
    // ID is of another store or the object does not exist.
    std::shared_ptr<ManagedObject> objectWithID(const ObjectID& id);
    std::shared_ptr<ManagedObject> objectWithURI(const std::string& uri);
    // Reads the object's saved values again. With mergeChanges its unsaved changes stay on top.
    void refreshObject(const std::shared_ptr<ManagedObject>& object, bool mergeChanges);

    // The matching objects, or an error; never part of a result.
    core::Result<std::vector<std::shared_ptr<ManagedObject>>> executeFetchRequest(const FetchRequest& request);
    core::Result<size_t> countForFetchRequest(const FetchRequest& request);

    // Takes in another context's saved changes (of the same store) by the merge policy and
    // reports them as kObjectsDidChangeNotification.
    void mergeChangesFromContextDidSaveNotification(const core::Notification& notification);
    // Posts kObjectsDidChangeNotification for the changes made since the last report.
    void processPendingChanges();

private:
    friend class ManagedObject;
    ManagedObjectContext() = default;

    void checkThread() const;
    std::shared_ptr<ManagedObject> registered(const EntityDescription& root, std::int64_t key) const;
    std::shared_ptr<ManagedObject> resolve(const EntityDescription& destination, std::int64_t key);
    std::shared_ptr<ManagedObject> materialize(PersistentStoreCoordinator::Row&& row);
    std::shared_ptr<ManagedObject> makeObject(const EntityDescription& entity, std::int64_t key);
    void registerObject(const std::shared_ptr<ManagedObject>& object);
    void unregisterObject(const ManagedObject& object);
    void loadToMany(ManagedObject& object, size_t relationshipIndex);
    void objectDidChange(ManagedObject& object);
    void schedulePendingChanges();
    void noteChange(std::vector<std::shared_ptr<ManagedObject>>& list, const std::shared_ptr<ManagedObject>& object);
    void applyDeleteRules(const std::shared_ptr<ManagedObject>& object);
    std::optional<core::Error> validateForSave() const;
    void forgetReferencesTo(const ManagedObject& object);
    void postChanges(std::vector<std::shared_ptr<ManagedObject>> inserted, std::vector<std::shared_ptr<ManagedObject>> updated,
                     std::vector<std::shared_ptr<ManagedObject>> deleted);
    core::Result<std::vector<std::shared_ptr<ManagedObject>>> fetch(const FetchRequest& request, bool applyLimit);

    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    std::shared_ptr<const ManagedObjectModel> model_;
    std::thread::id thread_;
    bool onMainThread_ = false;
    MergePolicy mergePolicy_ = MergePolicy::InMemoryWinsByProperty;
    // Registered objects by root entity and primary key.
    std::unordered_map<const EntityDescription*, std::unordered_map<std::int64_t, std::shared_ptr<ManagedObject>>> objects_;
    std::vector<std::shared_ptr<ManagedObject>> inserted_;  // in insertion order
    std::vector<std::shared_ptr<ManagedObject>> deleted_;
    std::vector<std::shared_ptr<ManagedObject>> touched_;  // changed since the last save, maybe back to saved values
    std::vector<std::shared_ptr<ManagedObject>> pendingInserted_, pendingUpdated_, pendingDeleted_;
    bool pendingScheduled_ = false;
};

}  // namespace store
