/*
 * Looks up declared outlets, collections and actions by name. A result points into the map, so it
 * is valid only while these bindings live; an unknown name gives nullptr.
 */
#include "ui/InterfaceBindings.h"

namespace ui {

const InterfaceBindings::OutletSetter* InterfaceBindings::findOutlet(const std::string& name) const {
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : &it->second;
}

const InterfaceBindings::OutletSetter* InterfaceBindings::findOutletCollection(const std::string& name) const {
    auto it = collections_.find(name);
    return it == collections_.end() ? nullptr : &it->second;
}

const Action* InterfaceBindings::findAction(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : &it->second;
}

}  // namespace ui
