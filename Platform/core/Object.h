#pragma once

#include <memory>
#include <string>

namespace core {

// Base of reference objects that travel inside a Value (notification user info,
// archives): anything with a class name and a readable description.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    virtual std::string className() const = 0;
    virtual std::string description() const { return "<" + className() + ">"; }
};

}  // namespace core
