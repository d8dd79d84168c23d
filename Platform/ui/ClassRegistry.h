#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/InterfaceObject.h"

namespace ui {

// The one registry of classes created by name: the platform's views and controllers, and the
// app's screens and cells, which register themselves. Interface files and launchers that make
// screens by name create through it.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<InterfaceObject>()>;

    // Holds the platform's own classes from the start.
    static ClassRegistry& shared();

    // A later registration under the same name replaces the earlier one.
    void registerClass(const std::string& name, Factory factory);
    template <class T>
    void registerType(const std::string& name) {
        registerClass(name, [] { return std::make_shared<T>(); });
    }

    bool contains(const std::string& name) const;
    // nullptr for a name nobody registered.
    std::shared_ptr<InterfaceObject> create(const std::string& name) const;
    std::vector<std::string> classNames() const;

private:
    ClassRegistry();
    mutable std::mutex mutex_;
    std::map<std::string, Factory> factories_;
};

// Registers a class when constructed: `static ui::ClassRegistrar<MyCell> registrar("MyCell");`.
// In a static library an unreferenced registrar can be dropped by the linker, so keep it in a
// file the program references, or register in code at start-up.
template <class T>
struct ClassRegistrar {
    explicit ClassRegistrar(const std::string& name) { ClassRegistry::shared().registerType<T>(name); }
};

}  // namespace ui
