#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contacts {

// One content line of a card: [group.]NAME;PARAM=VALUE,...:value. Names are kept in
// upper case; the value is kept as raw bytes, still encoded.
struct VCardProperty {
    struct Parameter {
        std::string name;  // upper case; empty for a 2.1 bare value such as "CELL"
        std::vector<std::string> values;
    };

    std::string group;
    std::string name;
    std::vector<Parameter> parameters;
    std::string value;

    // nullopt for a line without a colon or a name.
    static std::optional<VCardProperty> parse(std::string_view line);

    // TYPE values and bare values other than encodings, in lower case.
    std::vector<std::string> types() const;
    bool hasType(std::string_view type) const;
    // "QUOTED-PRINTABLE", "BASE64", "B", ... in upper case; empty when none is given.
    std::string encoding() const;
    std::string charset() const;
    // The VALUE parameter in lower case ("uri", "text", ...).
    std::string valueKind() const;
};

}  // namespace contacts
