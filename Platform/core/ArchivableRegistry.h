#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/Archivable.h"

namespace core {

// Makes empty Archivable instances by class name for the unarchiver. Every class
// that may appear in an archive registers itself once, before archives are read.
class ArchivableRegistry {
public:
    using Factory = std::function<std::shared_ptr<Archivable>()>;

    static ArchivableRegistry& shared();

    void registerClass(const std::string& className, Factory factory);
    template <class T>
    void registerClass(const std::string& className) {
        registerClass(className, [] { return std::make_shared<T>(); });
    }
    bool isRegistered(const std::string& className) const;
    // An empty pointer for a class nobody registered.
    std::shared_ptr<Archivable> create(const std::string& className) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Factory> factories_;
};

}  // namespace core
