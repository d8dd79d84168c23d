#pragma once

#include <functional>
#include <string>

#include "core/Object.h"
#include "core/Result.h"
#include "core/Value.h"

namespace ui {

class InterfaceObject;

// What an action bound from an interface file (or in code) receives: the sender.
using Action = std::function<void(InterfaceObject& sender)>;

// Anything an interface file can create by class name: it takes properties by name,
// connects actions for named events, and is told when its file has been loaded.
class InterfaceObject : public core::Object {
public:
    // Errors of interface files: the description says what is wrong.
    static constexpr const char* kErrorDomain = "ui.Interface";

    // Sets a property read from an interface file. Answers an error of kErrorDomain for a
    // property the class does not have or a value it cannot take. Nested objects arrive as
    // Values holding the created objects. Overrides handle their own names and pass the rest
    // to their base class.
    virtual core::Result<void> setProperty(const std::string& name, const core::Value& value);

    // Whether the class sends a named event ("touchUpInside", "valueChanged", "action").
    virtual bool sendsEvent(const std::string&) const { return false; }
    // Connects an action to a named event; answers false for an event the class does not send.
    virtual bool connectAction(const std::string& event, Action action);

    // Called once every object of the file exists and every outlet and action is bound.
    virtual void awakeFromInterface() {}
};

}  // namespace ui
