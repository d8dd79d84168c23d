#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/ManagedObject.h"
#include "store/ManagedObjectContext.h"
#include "store/Predicate.h"

// The currency records' way into the shared store: the model "SolvraEntityMap" from the main
// bundle, the store "VuzoRedDefault.sqlite" in Documents, one context per thread (the main
// context, or the one kept in the thread dictionary under "CoreDataContext"), and a background
// save merged into the main context on the main thread, queued before whatever the saving
// thread queues there afterwards.
class CurrencyStoreStack {
public:
    static constexpr const char* kModelName = "SolvraEntityMap";
    static constexpr const char* kStoreFileName = "VuzoRedDefault.sqlite";
    static constexpr const char* kThreadContextKey = "CoreDataContext";

    // The calling thread's context; nullptr when the store cannot be opened.
    static std::shared_ptr<store::ManagedObjectContext> managedObjectContext();
    // The matching objects of the calling thread's context, sorted by one key when given;
    // a limit of 0 means all. nullopt when the fetch failed.
    static std::optional<std::vector<std::shared_ptr<store::ManagedObject>>> searchObjects(
        const std::string& entityName, const std::optional<store::Predicate>& predicate,
        const std::optional<std::string>& sortKey, bool sortAscending, size_t fetchLimit = 0);
    // Saves the calling thread's context (off the main thread: and merges it into the main
    // context). False when the save failed; the failure is logged.
    static bool saveDataContext();
    // Drops the model, the store and the main context; the next use opens them again.
    static void resetInstance();
};
