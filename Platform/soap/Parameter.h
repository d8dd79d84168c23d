#pragma once

#include <string>
#include <vector>

namespace soap {

// One parameter of an operation, written as an element named after it.
struct Parameter {
    enum class Kind {
        Text,     // the value as escaped character data
        Nil,      // an empty element with xsi:nil="true"
        Element,  // the value is already XML: the child elements of a serialized object
    };

    std::string name;
    Kind kind = Kind::Text;
    std::string value;

    static Parameter text(std::string name, std::string value) { return {std::move(name), Kind::Text, std::move(value)}; }
    static Parameter nil(std::string name) { return {std::move(name), Kind::Nil, {}}; }
    static Parameter element(std::string name, std::string childElements) {
        return {std::move(name), Kind::Element, std::move(childElements)};
    }
};

using Parameters = std::vector<Parameter>;

}  // namespace soap
