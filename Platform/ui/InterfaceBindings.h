#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/InterfaceObject.h"

namespace ui {

// The outlets and actions an owner offers to its interface files, declared by name in one
// place (the owner's bindInterface). The loader checks every outlet and action a file names
// against these before it binds any.
class InterfaceBindings {
public:
    // Sets the slot to the object; answers an error when the object is of another class.
    using OutletSetter = std::function<std::string(const std::shared_ptr<InterfaceObject>&)>;

    template <class T>
    void outlet(const std::string& name, std::shared_ptr<T>& slot) {
        outlets_[name] = [&slot, name](const std::shared_ptr<InterfaceObject>& object) -> std::string {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) return "outlet '" + name + "' cannot hold a " + object->className();
            slot = std::move(typed);
            return {};
        };
    }

    // An outlet that does not keep its object alive (the view tree or another owner does).
    template <class T>
    void weakOutlet(const std::string& name, std::weak_ptr<T>& slot) {
        outlets_[name] = [&slot, name](const std::shared_ptr<InterfaceObject>& object) -> std::string {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) return "outlet '" + name + "' cannot hold a " + object->className();
            slot = typed;
            return {};
        };
    }

    // Each object naming the collection is appended, in file order.
    template <class T>
    void outletCollection(const std::string& name, std::vector<std::shared_ptr<T>>& slot) {
        collections_[name] = [&slot, name](const std::shared_ptr<InterfaceObject>& object) -> std::string {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) return "outlet collection '" + name + "' cannot hold a " + object->className();
            slot.push_back(std::move(typed));
            return {};
        };
    }

    void action(const std::string& name, Action action) { actions_[name] = std::move(action); }

    // An action calling a member function of the owner for as long as the owner lives.
    template <class Owner>
    void action(const std::string& name, Owner& owner, void (Owner::*method)(InterfaceObject&)) {
        std::weak_ptr<core::Object> weak = owner.weak_from_this();
        action(name, [weak, method](InterfaceObject& sender) {
            auto strong = weak.lock();
            if (auto* self = dynamic_cast<Owner*>(strong.get())) (self->*method)(sender);
        });
    }

    const OutletSetter* findOutlet(const std::string& name) const;
    const OutletSetter* findOutletCollection(const std::string& name) const;
    const Action* findAction(const std::string& name) const;

private:
    std::map<std::string, OutletSetter> outlets_;
    std::map<std::string, OutletSetter> collections_;
    std::map<std::string, Action> actions_;
};

// An object that interface files can be loaded for ("File's Owner").
class InterfaceOwner {
public:
    virtual ~InterfaceOwner() = default;
    // The class name used in error messages.
    virtual std::string ownerName() const = 0;
    virtual void bindInterface(InterfaceBindings&) {}
};

}  // namespace ui
