/*
 * Builds the object store stack lazily, in the order model, coordinator, context, and hands each
 * thread a context of its own. One recursive mutex guards the three shared pointers, and building
 * a later part calls the getter of an earlier one while the lock is held. A save on the main
 * thread writes the main context directly, while a save on another thread also queues a merge into
 * the main context. Clearing the database drops the stack before it deletes the files, and the
 * next use builds everything again.
 */
#include "VuzoRed/APCoreData.h"

#include "VuzoRed/APDevice.h"
#include "core/Assert.h"
#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "store/FetchRequest.h"
#include "store/ModelLoader.h"

namespace {

// These are the platform's notification names as text, so they must stay spelled exactly like this
// for the observers to fire.
constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";

std::string describe(const core::Error& error) { return error.description(); }
std::string describeUserInfo(const core::Error& error) { return core::Value(error.userInfo()).description(); }

}  // namespace

std::shared_ptr<APCoreData> APCoreData::sharedInstance() {
    // The static initializer runs once even with several first callers, so the application
    // observers are registered a single time and before anyone gets the instance.
    static const std::shared_ptr<APCoreData> instance = [] {
        auto made = std::make_shared<APCoreData>();
        made->observeApplication();
        return made;
    }();
    return instance;
}

APCoreData::APCoreData() = default;

APCoreData::~APCoreData() { resetInstance(); }

// Kept out of the constructor because weak_from_this() is empty until a shared_ptr owns the
// object. The callback holds a weak pointer, so registering it does not keep the instance alive.
void APCoreData::observeApplication() {
    auto& center = core::NotificationCenter::defaultCenter();
    std::weak_ptr<APCoreData> weak = weak_from_this();
    auto save = [weak](const core::Notification&) {
        if (auto self = weak.lock()) self->saveDataContext();
    };
    if (APDevice::isMultitaskingSupported())
        applicationObservers_.push_back(center.addObserver(kDidEnterBackgroundNotification, nullptr, save));
    applicationObservers_.push_back(center.addObserver(kWillTerminateNotification, nullptr, save));
}

// ---- Fetch helpers

std::optional<APCoreData::Objects> APCoreData::searchObjectsInContext(
    const std::string& entityName, const std::optional<store::Predicate>& predicate, const std::string& sortKey,
    bool sortAscending, const std::shared_ptr<store::ManagedObjectContext>& dataContext) {
    // Here -1 stands for "no limit", since the longer overload applies a limit only when it is
    // above 0.
    return searchObjectsInContext(entityName, predicate, sortKey, sortAscending, dataContext, -1);
}

std::optional<APCoreData::Objects> APCoreData::searchObjectsInContext(
    const std::string& entityName, const std::optional<store::Predicate>& predicate, const std::string& sortKey,
    bool sortAscending, const std::shared_ptr<store::ManagedObjectContext>& dataContext, int fetchLimit) {
    // A null context gives the same nullopt as a failed fetch, while a fetch that matches nothing
    // is not an error. Callers can therefore pass on the result of managedObjectContext()
    // unchecked.
    if (!dataContext) return std::nullopt;
    store::FetchRequest request(entityName);
    request.predicate = predicate;
    if (!sortKey.empty()) request.sortDescriptors.push_back(store::SortDescriptor{sortKey, sortAscending, false});
    // The sign is tested before the cast, because -1 turned into size_t would become a huge
    // number. A limit of 20 is passed on as 20; 0 and -1 leave the request's own default.
    if (fetchLimit > 0) request.fetchLimit = static_cast<size_t>(fetchLimit);
    return dataContext->executeFetchRequest(request).take();
}

std::optional<APCoreData::Objects> APCoreData::getObjectsFromContext(
    const std::string& entityName, const std::string& sortKey, bool sortAscending,
    const std::shared_ptr<store::ManagedObjectContext>& dataContext) {
    return searchObjectsInContext(entityName, std::nullopt, sortKey, sortAscending, dataContext, -1);
}

// ---- Stores

std::string APCoreData::defaultStorePath() {
    return core::FileManager::documentsDirectory() + "/" + kDefaultStoreFileName;
}

std::shared_ptr<store::PersistentStoreCoordinator> APCoreData::persistentStoreCoordinatorWithFileName(
    const std::string& fileName) {
    // The model comes from the shared instance, which takes its mutex again when the caller is
    // persistentStoreCoordinator(). The coordinator made here is not kept, so each call opens the
    // store anew and the caller owns the result.
    auto model = sharedInstance()->managedObjectModel();
    if (!model) {
        SOLVRA_ASSERT(false, "NSManagedObjectModel is nil");
        return nullptr;
    }
    const std::string documents = core::FileManager::documentsDirectory();
    // The store file needs its directory to exist, so it is created before the open; if that
    // fails, no open is tried.
    if (!core::FileManager::fileExists(documents)) {
        if (auto created = core::FileManager::createDirectory(documents, true); !created) {
            SOLVRA_ASSERT(false, "Failed to create App Support directory " + documents);
            core::Log::error("Failed to create application directory: " + describe(created.error()));
            return nullptr;
        }
    }
    // The store migrates an older model version in place when it opens.
    return store::PersistentStoreCoordinator::open(model, documents + "/" + fileName).valueOr(nullptr);
}

bool APCoreData::isDefaultDatabaseCreated() { return core::FileManager::fileExists(defaultStorePath()); }

void APCoreData::clearDefaultDatabase() {
    if (!isDefaultDatabaseCreated()) return;
    core::Log::write("APCoreData: Clearing database...");
    auto stack = sharedInstance();
    // Held until the files are gone, so another thread asking for the shared coordinator waits
    // instead of opening a store that is half deleted. resetInstance() locks the same mutex again,
    // which the recursive type allows.
    std::lock_guard lock(stack->mutex_);
    // The stack lets go of its context and coordinator before the files are removed. Changes not
    // yet saved in the main context are not written first.
    stack->resetInstance();
    // The journal files go with the store, or a new store would pick up stale pages.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string path = defaultStorePath() + suffix;
        if (core::FileManager::fileExists(path)) (void)core::FileManager::remove(path);
    }
}

std::shared_ptr<const store::ManagedObjectModel> APCoreData::managedObjectModel() {
    std::lock_guard lock(mutex_);
    // Only a successful load is kept. A missing resource or a failed load leaves the pointer null,
    // so the next call tries again.
    if (!model_) {
        auto bundle = core::Bundle::main();
        auto path = bundle ? bundle->pathForResource(kModelName, kModelType) : std::nullopt;
        if (path) {
            auto loaded = store::ModelLoader::loadFolder(*path);
            if (loaded) model_ = std::move(loaded).value();
            else core::Log::error("APCoreData: " + describe(loaded.error()));
        }
    }
    return model_;
}

std::shared_ptr<store::PersistentStoreCoordinator> APCoreData::persistentStoreCoordinator() {
    std::lock_guard lock(mutex_);
    if (!coordinator_) {
        // The lock is held through the open, so two threads arriving together share one
        // coordinator. A failed open leaves null here and is tried again on the next call.
        coordinator_ = persistentStoreCoordinatorWithFileName(kDefaultStoreFileName);
        core::Log::write("newCoord");
    }
    return coordinator_;
}

// ---- Contexts

std::shared_ptr<store::ManagedObjectContext> APCoreData::makeContext(
    std::shared_ptr<store::PersistentStoreCoordinator> coordinator) {
    auto context = store::ManagedObjectContext::create(std::move(coordinator));
    // When a save conflicts with the store, this context's own changed properties win and the
    // merge is made property by property.
    context->setMergePolicy(store::ManagedObjectContext::MergePolicy::InMemoryWinsByProperty);
    return context;
}

std::shared_ptr<store::ManagedObjectContext> APCoreData::managedObjectContext() {
    // Fetched before the mutex is taken below, and needed even when a context already exists,
    // since no coordinator means no context for any thread.
    auto coordinator = persistentStoreCoordinator();
    if (!coordinator) return nullptr;
    if (core::isMainThread()) {
        std::lock_guard lock(mutex_);
        if (!mainContext_) {
            mainContext_ = makeContext(coordinator);
            core::Log::write("newContext");
        }
        return mainContext_;
    }
    // Contexts off the main thread live in the thread's own dictionary, so no lock is needed to
    // find or store one. The cast below is unchecked, so nothing but a ManagedObjectContext may be
    // stored under this key.
    auto& dictionary = core::Thread::current()->threadDictionary();
    auto found = dictionary.find(kThreadContextKey);
    if (found != dictionary.end() && found->second)
        return std::static_pointer_cast<store::ManagedObjectContext>(found->second);
    auto context = makeContext(coordinator);
    dictionary[kThreadContextKey] = context;
    return context;
}

// ---- Saving and merging

bool APCoreData::saveDataContext() {
    if (core::isMainThread()) {
        std::shared_ptr<store::ManagedObjectContext> context;
        {
            // The lock covers just the copy of the pointer. The copy keeps the context alive
            // through the save, which then runs without blocking other threads.
            std::lock_guard lock(mutex_);
            context = mainContext_;
        }
        // No context is created merely to be saved: a missing or unchanged main context counts as
        // nothing to do.
        if (!context || !context->hasChanges()) return true;
        auto saved = context->save();
        if (saved) return true;
        core::Log::error("APCoreData: Unresolved error during exit: " + describe(saved.error()) + ", " +
                         describeUserInfo(saved.error()));
        return false;
    }
    // Off the main thread managedObjectContext() makes a context when the thread has none, and
    // gives null when no store can be opened, which the merge method turns away.
    const bool saved = mergeManagedObjectContext(managedObjectContext());
    core::Log::write("mergeCD");
    return saved;
}

bool APCoreData::mergeManagedObjectContext(const std::shared_ptr<store::ManagedObjectContext>& context) {
    if (!context) return false;
    std::weak_ptr<APCoreData> weak = weak_from_this();
    // The observer is bound to this one context and lives just for the save below, so saves of
    // other contexts do not reach it. It must be in place before save(), which is what raises the
    // notification.
    core::ObserverToken observer = core::NotificationCenter::defaultCenter().addObserver(
        store::ManagedObjectContext::kDidSaveNotification, context.get(), [weak](const core::Notification& notification) {
            if (auto self = weak.lock()) self->contextDidSave(notification);
        });
    auto saved = context->save();
    // Removed at once, on success and failure alike, so a later save of the same context does not
    // queue its merge twice.
    observer.reset();
    if (!saved)
        core::Log::error("APCoreData: Unresolved error during merge: " + describe(saved.error()) + ", " +
                         describeUserInfo(saved.error()));
    return saved.ok();
}

void APCoreData::contextDidSave(const core::Notification& notification) {
    // Posted now, on the saving thread, so the merge runs before whatever that thread
    // queues to the main thread afterwards.
    core::RunLoop::main().post([self = shared_from_this(), notification] {
        std::shared_ptr<store::ManagedObjectContext> main;
        {
            // The main context is read when the queued block runs, not when it was posted, so a
            // reset in between is respected. If there is none by then the merge is skipped, and a
            // context built later reads from the store. The lock is released before merging.
            std::lock_guard lock(self->mutex_);
            main = self->mainContext_;
        }
        if (main) main->mergeChangesFromContextDidSaveNotification(notification);
    });
}

void APCoreData::resetInstance() {
    // Recursive locking lets clearDefaultDatabase() call this while it holds the mutex. The parts
    // are released in reverse order of building, the context before the coordinator it uses. Only
    // this object's references go; a caller still holding one of the pointers keeps that part
    // alive.
    std::lock_guard lock(mutex_);
    mainContext_.reset();
    coordinator_.reset();
    model_.reset();
}
