/*
 * Keeps one process-wide map from class name to factory, with each access made under a single
 * mutex. Registering a name again replaces its factory. create falls back to a plain ManagedObject
 * when no factory is found or the factory answers null.
 */
#include "store/ManagedObjectClassRegistry.h"

#include <mutex>
#include <unordered_map>

#include "store/ManagedObject.h"

namespace store {

namespace {

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, ManagedObjectClassRegistry::Factory>& registry() {
    static std::unordered_map<std::string, ManagedObjectClassRegistry::Factory> factories;
    return factories;
}

}  // namespace

void ManagedObjectClassRegistry::registerClass(const std::string& className, Factory factory) {
    std::lock_guard lock(registryMutex());
    registry()[className] = std::move(factory);
}

bool ManagedObjectClassRegistry::isRegistered(const std::string& className) {
    std::lock_guard lock(registryMutex());
    return registry().count(className) > 0;
}

std::shared_ptr<ManagedObject> ManagedObjectClassRegistry::create(const std::string& className) {
    // The factory is copied out and run after the lock is released, because one that called back
    // into the registry would otherwise lock the mutex twice.
    Factory factory;
    {
        std::lock_guard lock(registryMutex());
        auto it = registry().find(className);
        if (it != registry().end()) factory = it->second;
    }
    if (factory)
        if (auto object = factory()) return object;
    return std::make_shared<ManagedObject>();
}

}  // namespace store
