#include "ui/InterfaceObject.h"

namespace ui {

bool InterfaceObject::setProperty(const std::string& name, const core::Value&, std::string& error) {
    error = "class " + className() + " has no property '" + name + "'";
    return false;
}

bool InterfaceObject::connectAction(const std::string&, Action) { return false; }

}  // namespace ui
