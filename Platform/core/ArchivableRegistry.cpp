/*
 * Keeps one process-wide table from class name to factory behind a mutex, so that registering and
 * creating may happen on different threads.
 */
#include "core/ArchivableRegistry.h"

namespace core {

ArchivableRegistry& ArchivableRegistry::shared() {
    static ArchivableRegistry registry;
    return registry;
}

void ArchivableRegistry::registerClass(const std::string& className, Factory factory) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering a name again replaces its earlier factory.
    factories_[className] = std::move(factory);
}

bool ArchivableRegistry::isRegistered(const std::string& className) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return factories_.count(className) > 0;
}

std::shared_ptr<Archivable> ArchivableRegistry::create(const std::string& className) const {
    // Copied under the lock but run after it, because a factory that used the registry would
    // deadlock on the non-recursive mutex.
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = factories_.find(className);
        if (found == factories_.end()) return nullptr;
        factory = found->second;
    }
    return factory();
}

}  // namespace core
