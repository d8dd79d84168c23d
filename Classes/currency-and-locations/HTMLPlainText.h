#pragma once

#include <string>
#include <string_view>

// Feed texts that may hold HTML, as plain text: entities decoded, tags removed.
class HTMLPlainText {
public:
    static std::string fromHTML(std::string_view html);
};
