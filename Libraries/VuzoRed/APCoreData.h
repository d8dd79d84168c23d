#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "store/ManagedObject.h"
#include "store/ManagedObjectContext.h"
#include "store/ManagedObjectModel.h"
#include "store/PersistentStoreCoordinator.h"
#include "store/Predicate.h"

// The app's one object store stack: the shared model from the bundle, the main store in
// Documents, one context per thread (the main thread's held here, every other thread's in
// its thread dictionary) and the merge of a background thread's saves into the main
// context, queued to the main thread ahead of anything that thread queues afterwards.
class APCoreData : public std::enable_shared_from_this<APCoreData> {
public:
    static constexpr const char* kModelName = "SolvraEntityMap";
    static constexpr const char* kModelType = "model";
    static constexpr const char* kDefaultStoreFileName = "VuzoRedDefault.sqlite";
    static constexpr const char* kThreadContextKey = "CoreDataContext";

    using Objects = std::vector<std::shared_ptr<store::ManagedObject>>;

    static std::shared_ptr<APCoreData> sharedInstance();

    // The matching objects of the entity, sorted by one key when it is not empty; nullopt
    // when the fetch failed. A limit above 0 caps the count.
    static std::optional<Objects> searchObjectsInContext(const std::string& entityName,
                                                         const std::optional<store::Predicate>& predicate,
                                                         const std::string& sortKey, bool sortAscending,
                                                         const std::shared_ptr<store::ManagedObjectContext>& dataContext);
    static std::optional<Objects> searchObjectsInContext(const std::string& entityName,
                                                         const std::optional<store::Predicate>& predicate,
                                                         const std::string& sortKey, bool sortAscending,
                                                         const std::shared_ptr<store::ManagedObjectContext>& dataContext,
                                                         int fetchLimit);
    static std::optional<Objects> getObjectsFromContext(const std::string& entityName, const std::string& sortKey,
                                                        bool sortAscending,
                                                        const std::shared_ptr<store::ManagedObjectContext>& dataContext);
    // A coordinator of the shared model over Documents/<file name>, or none.
    static std::shared_ptr<store::PersistentStoreCoordinator> persistentStoreCoordinatorWithFileName(
        const std::string& fileName);
    static bool isDefaultDatabaseCreated();
    static void clearDefaultDatabase();

    // The calling thread's context; none when no store can be opened.
    std::shared_ptr<store::ManagedObjectContext> managedObjectContext();
    std::shared_ptr<const store::ManagedObjectModel> managedObjectModel();
    std::shared_ptr<store::PersistentStoreCoordinator> persistentStoreCoordinator();
    // Saves the calling thread's context; off the main thread the changes are merged into
    // the main context.
    void saveDataContext();
    void mergeManagedObjectContext(const std::shared_ptr<store::ManagedObjectContext>& context);
    // A background context's did-save: hands the merge to the main thread.
    void contextDidSave(const core::Notification& notification);
    // Drops the model, the main context and the coordinator; the next use builds them again.
    void resetInstance();

    APCoreData();
    ~APCoreData();
    APCoreData(const APCoreData&) = delete;
    APCoreData& operator=(const APCoreData&) = delete;

private:
    void observeApplication();
    std::shared_ptr<store::ManagedObjectContext> makeContext(std::shared_ptr<store::PersistentStoreCoordinator> coordinator);
    static std::string defaultStorePath();

    std::recursive_mutex mutex_;
    std::shared_ptr<const store::ManagedObjectModel> model_;
    std::shared_ptr<store::PersistentStoreCoordinator> coordinator_;
    std::shared_ptr<store::ManagedObjectContext> mainContext_;
    std::vector<core::ObserverToken> applicationObservers_;
};
