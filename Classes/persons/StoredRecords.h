#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VuzoRed/APCoreData.h"
#include "core/Assert.h"
#include "core/Value.h"
#include "store/ManagedObject.h"
#include "store/ManagedObjectContext.h"
#include "store/Predicate.h"

// Typed access to the records of the persons and expenses folders: the entity classes'
// own objects out of generic relationship lists and fetches, and optional attribute values.
namespace storedrecords {

template <class T>
std::vector<std::shared_ptr<T>> typed(const std::vector<std::shared_ptr<store::ManagedObject>>& objects) {
    std::vector<std::shared_ptr<T>> result;
    result.reserve(objects.size());
    for (const auto& object : objects)
        if (auto record = std::dynamic_pointer_cast<T>(object)) result.push_back(std::move(record));
    return result;
}

template <class T>
std::vector<std::shared_ptr<store::ManagedObject>> untyped(const std::vector<std::shared_ptr<T>>& records) {
    return {records.begin(), records.end()};
}

// A new record of T's entity in the context, unsaved; nullptr without a usable context.
template <class T>
std::shared_ptr<T> insert(const std::shared_ptr<store::ManagedObjectContext>& context) {
    if (!context || !context->persistentStoreCoordinator()) return nullptr;
    return std::dynamic_pointer_cast<T>(context->insertNewObject(T::kEntityName));
}

// The fetch of Part-style searches: nullopt when the fetch failed.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> search(const std::optional<store::Predicate>& predicate,
                                                      const std::string& sortKey, bool ascending,
                                                      const std::shared_ptr<store::ManagedObjectContext>& context) {
    auto found = APCoreData::searchObjectsInContext(T::kEntityName, predicate, sortKey, ascending, context);
    if (!found) return std::nullopt;
    return typed<T>(*found);
}

// A fetch with a predicate of the given format; a format that does not parse fails the fetch.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> search(const char* format, std::vector<core::Value> arguments,
                                                      const std::string& sortKey, bool ascending,
                                                      const std::shared_ptr<store::ManagedObjectContext>& context) {
    auto predicate = store::Predicate::withFormat(format, std::move(arguments));
    SOLVRA_ASSERT(predicate.ok(), std::string("predicate does not parse: ") + format);
    if (!predicate) return std::nullopt;
    return search<T>(std::move(predicate).take(), sortKey, ascending, context);
}

// A record as a predicate argument or attribute value; null for none.
template <class T>
core::Value object(const std::shared_ptr<T>& record) {
    return record ? core::Value(std::static_pointer_cast<core::Object>(record)) : core::Value();
}

template <class T>
core::Value value(const std::optional<T>& optional) {
    return optional ? core::Value(*optional) : core::Value();
}

inline std::shared_ptr<store::ManagedObjectContext> mainContext() {
    return APCoreData::sharedInstance()->managedObjectContext();
}

}  // namespace storedrecords
