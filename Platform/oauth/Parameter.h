#pragma once

#include <string>
#include <vector>

namespace oauth {

// One name and value, as decoded text.
struct Parameter {
    std::string name;
    std::string value;
    bool operator==(const Parameter&) const = default;
};

using Parameters = std::vector<Parameter>;

}  // namespace oauth
