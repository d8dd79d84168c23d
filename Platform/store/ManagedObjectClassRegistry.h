#pragma once

#include <functional>
#include <memory>
#include <string>

namespace store {

class ManagedObject;

// Makes objects of an entity's class by the class name the model gives. An app entity class
// registers a factory once at start-up; an unregistered class name makes a plain ManagedObject.
class ManagedObjectClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<ManagedObject>()>;

    static void registerClass(const std::string& className, Factory factory);
    static bool isRegistered(const std::string& className);
    static std::shared_ptr<ManagedObject> create(const std::string& className);

    template <typename T>
    static void registerClass(const std::string& className) {
        registerClass(className, [] { return std::make_shared<T>(); });
    }
};

}  // namespace store
