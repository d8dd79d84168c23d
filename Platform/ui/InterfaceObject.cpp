/*
 * Ends the lookup of properties and actions: a name that reaches these base versions is refused.
 */
#include "ui/InterfaceObject.h"

namespace ui {

core::Result<void> InterfaceObject::setProperty(const std::string& name, const core::Value&) {
    return core::Error::make(kErrorDomain, 1, "class " + className() + " has no property '" + name + "'");
}

bool InterfaceObject::connectAction(const std::string&, Action) { return false; }

}  // namespace ui
