/*
 * Maps class names to factories and makes objects from them on request. The shared registry is
 * filled once in its constructor with the platform's own classes, and later registrations go into
 * the same map. Registering, lookup and listing take one mutex, so they can come from different
 * threads. Creating holds that mutex only while it finds the factory.
 */
#include "ui/ClassRegistry.h"

#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/ControlClasses.h"
#include "ui/Label.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/Toolbar.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace ui {

ClassRegistry::ClassRegistry() {
    registerType<View>("View");
    registerType<Control>("Control");
    registerType<Label>("Label");
    registerType<Button>("Button");
    registerType<ViewController>("ViewController");
    registerType<NavigationController>("NavigationController");
    registerType<NavigationBar>("NavigationBar");
    registerType<NavigationItem>("NavigationItem");
    registerType<BarButtonItem>("BarButtonItem");
    registerType<Toolbar>("Toolbar");
    registerType<TapGestureRecognizer>("TapGestureRecognizer");
    registerType<LongPressGestureRecognizer>("LongPressGestureRecognizer");
    registerType<SwipeGestureRecognizer>("SwipeGestureRecognizer");
    registerType<PanGestureRecognizer>("PanGestureRecognizer");
    // Takes this object rather than calling shared(), whose static is still being initialised when
    // the constructor runs; entering it again here would be undefined behaviour.
    registerControlClasses(*this);
}

ClassRegistry& ClassRegistry::shared() {
    // Built on the first call, so a registrar in another file's static initialiser finds it ready
    // whatever the order of initialisation.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const std::string& name, Factory factory) {
    std::lock_guard lock(mutex_);
    factories_[name] = std::move(factory);
}

bool ClassRegistry::contains(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return factories_.count(name) > 0;
}

std::shared_ptr<InterfaceObject> ClassRegistry::create(const std::string& name) const {
    // The factory is copied out and run after the lock is released. The mutex is not recursive, so
    // a constructor that used the registry would otherwise deadlock.
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = factories_.find(name);
        if (it == factories_.end()) return nullptr;
        factory = it->second;
    }
    return factory();
}

std::vector<std::string> ClassRegistry::classNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

}  // namespace ui
