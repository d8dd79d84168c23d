#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bundle.h"
#include "core/Result.h"
#include "core/Value.h"
#include "ui/InterfaceBindings.h"
#include "ui/InterfaceObject.h"

namespace ui {

// The top-level objects of a loaded interface file.
struct InterfaceObjects {
    std::vector<std::shared_ptr<InterfaceObject>> objects;

    std::shared_ptr<InterfaceObject> firstObject() const { return objects.empty() ? nullptr : objects.front(); }
    template <class T>
    std::shared_ptr<T> first() const {
        return std::dynamic_pointer_cast<T>(firstObject());
    }
};

// The objects, or an error of InterfaceObject::kErrorDomain saying why the file could not be loaded.
using InterfaceLoadResult = core::Result<InterfaceObjects>;

// Loads interface files (the format is described in INTERFACE_FORMAT.md): creates each object by
// class name through the ClassRegistry, sets its properties, then binds the outlets and actions
// the file names to the owner. Unknown classes, properties, outlets, actions and events fail the
// whole load with a message naming the file and the object; nothing is bound then.
class InterfaceLoader {
public:
    static constexpr const char* kFolder = "Interfaces";

    // "<name>.json" in the bundle's Interfaces folder (the main bundle when none is given).
    static InterfaceLoadResult load(const std::string& name, InterfaceOwner* owner = nullptr,
                                    const core::Bundle* bundle = nullptr);
    static bool exists(const std::string& name, const core::Bundle* bundle = nullptr);
    static InterfaceLoadResult loadFile(const std::string& path, InterfaceOwner* owner = nullptr);
    static InterfaceLoadResult loadText(std::string_view json, InterfaceOwner* owner, const std::string& source);
    static InterfaceLoadResult loadValue(const core::Value& document, InterfaceOwner* owner, const std::string& source);
};

}  // namespace ui
