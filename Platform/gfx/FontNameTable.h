#pragma once

#include <optional>
#include <string>

namespace gfx {

// Maps the font names the app asks for to installed, metric-compatible families.
class FontNameTable {
public:
    struct Face {
        std::string family;  // a Pango family list, most wanted first
        bool bold = false;
        bool italic = false;
    };

    static const std::string& sansFamily();
    static const std::string& serifFamily();

    // nullopt for a name not in the table.
    static std::optional<Face> lookup(const std::string& name);
};

}  // namespace gfx
