#pragma once

#include <string>
#include <string_view>

// Writes the characters that mean markup in HTML and XML as entities, for element content and
// quoted attribute values.
class EntityEncoder {
public:
    static std::string encode(std::string_view text);
};
