#pragma once

#include <map>
#include <string>
#include <string_view>

namespace net {

struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Header fields by name, looked up without regard to case.
using HTTPHeaderFields = std::map<std::string, std::string, CaseInsensitiveLess>;

bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace net
