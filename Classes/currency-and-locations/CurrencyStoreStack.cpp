/*
 * Opens the model and the store on first use and hands each thread a context on the one shared
 * coordinator. Searches and saves both go through managedObjectContext, so they act on the calling
 * thread's context, and objects changed on one thread have to be saved on that thread. The shared
 * state is guarded by one mutex, while thread contexts live in their thread's dictionary and need
 * no lock.
 */
#include "currency-and-locations/CurrencyStoreStack.h"

#include <mutex>

#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "store/ModelLoader.h"
#include "store/PersistentStoreCoordinator.h"

namespace {

// The mutex guards all the pointers below; it is not recursive, so no function that takes it may
// be called while it is held.
struct StackState {
    std::mutex mutex;
    std::shared_ptr<const store::ManagedObjectModel> model;
    std::shared_ptr<store::PersistentStoreCoordinator> coordinator;
    std::shared_ptr<store::ManagedObjectContext> mainContext;
};

StackState& state() {
    static StackState shared;
    return shared;
}

// Model first, then the Documents folder, then the store. A step that fails returns nullptr and
// leaves the coordinator empty, so the next call tries again, while a model already loaded is
// reused.
std::shared_ptr<store::PersistentStoreCoordinator> coordinator() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.coordinator) return s.coordinator;
    if (!s.model) {
        auto folder = core::Bundle::main()->pathForResource(CurrencyStoreStack::kModelName, "model");
        if (!folder) return nullptr;
        core::Error error;
        s.model = store::ModelLoader::loadFolder(*folder, &error);
        if (!s.model) {
            core::Log::error("CurrencyStoreStack: model not loaded: " + error.description());
            return nullptr;
        }
    }
    const auto documents = core::FileManager::documentsDirectory();
    if (!core::FileManager::fileExists(documents) && !core::FileManager::createDirectory(documents, true)) {
        core::Log::error("Failed to create application directory: " + documents);
        return nullptr;
    }
    core::Error error;
    s.coordinator = store::PersistentStoreCoordinator::open(s.model, documents + "/" + CurrencyStoreStack::kStoreFileName, &error);
    return s.coordinator;
}

// Where a save meets a conflicting change in the store, the values in memory win property by
// property.
std::shared_ptr<store::ManagedObjectContext> makeContext(std::shared_ptr<store::PersistentStoreCoordinator> storeCoordinator) {
    auto context = store::ManagedObjectContext::create(std::move(storeCoordinator));
    context->setMergePolicy(store::ManagedObjectContext::MergePolicy::InMemoryWinsByProperty);
    return context;
}

// Weak, so that a queued merge does not keep the main context alive after resetInstance; empty
// when the main thread has not asked for a context yet, since none is made just for a merge.
std::weak_ptr<store::ManagedObjectContext> mainContextIfMade() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.mainContext;
}

}  // namespace

std::shared_ptr<store::ManagedObjectContext> CurrencyStoreStack::managedObjectContext() {
    auto storeCoordinator = coordinator();
    if (!storeCoordinator) return nullptr;
    if (core::isMainThread()) {
        auto& s = state();
        // coordinator() has released the mutex by now, so it can be taken again here.
        std::lock_guard lock(s.mutex);
        if (!s.mainContext) s.mainContext = makeContext(storeCoordinator);
        return s.mainContext;
    }
    auto& dictionary = core::Thread::current()->threadDictionary();
    auto found = dictionary.find(kThreadContextKey);
    // The dictionary holds untyped pointers, so the cast relies on nothing but this function
    // storing under the key.
    if (found != dictionary.end()) return std::static_pointer_cast<store::ManagedObjectContext>(found->second);
    auto context = makeContext(storeCoordinator);
    dictionary[kThreadContextKey] = context;
    return context;
}

std::optional<std::vector<std::shared_ptr<store::ManagedObject>>> CurrencyStoreStack::searchObjects(
    const std::string& entityName, const std::optional<store::Predicate>& predicate,
    const std::optional<std::string>& sortKey, bool sortAscending, size_t fetchLimit) {
    auto context = managedObjectContext();
    // nullopt also covers a store that could not be opened, which keeps it apart from an empty
    // result.
    if (!context) return std::nullopt;
    store::FetchRequest request(entityName);
    request.predicate = predicate;
    if (sortKey) request.sortDescriptors.push_back({*sortKey, sortAscending});
    request.fetchLimit = fetchLimit;
    return context->executeFetchRequest(request);
}

bool CurrencyStoreStack::saveDataContext() {
    auto context = managedObjectContext();
    if (!context) return false;
    core::Error error;
    if (core::isMainThread()) {
        // With nothing to save the main context counts as saved. No merge is needed here, because
        // this is the context that the background saves merge into.
        if (!context->hasChanges() || context->save(&error)) return true;
        core::Log::error("APCoreData: Unresolved error during exit: " + error.description() + ", " +
                         core::Value(error.userInfo()).description());
        return false;
    }
    // The merge is queued on the main loop inside the save, so it runs before anything this
    // thread posts there afterwards.
    auto observer = core::NotificationCenter::defaultCenter().addObserver(
        store::ManagedObjectContext::kDidSaveNotification, context.get(), [](const core::Notification& notification) {
            // The notification is copied into the block because the block runs after the save has
            // moved on. The target is looked up on the saving thread and locked only on the main
            // thread, so the merge is skipped if the main context has gone by then.
            core::dispatchMain([notification, target = mainContextIfMade()] {
                if (auto main = target.lock()) main->mergeChangesFromContextDidSaveNotification(notification);
            });
        });
    const bool saved = context->save(&error);
    // The observer is wanted for this one save only; left in place, later saves of the same
    // context would be merged once more for each earlier one.
    observer.reset();
    if (!saved)
        core::Log::error("APCoreData: Unresolved error during merge: " + error.description() + ", " +
                         core::Value(error.userInfo()).description());
    return saved;
}

void CurrencyStoreStack::resetInstance() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.mainContext.reset();
    s.coordinator.reset();
    s.model.reset();
}
