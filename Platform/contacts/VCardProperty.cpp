/*
 * Parses one logical line into group, name, parameters and raw value, and answers questions about
 * the parameters. Parsing normalizes the case of property and parameter names and of bare values,
 * and the queries rely on that by comparing with upper-case names directly. Values of named
 * parameters keep their case until a query folds it. Nothing here decodes the value; the encoding
 * and character set are only reported for the caller to apply.
 */
#include "contacts/VCardProperty.h"

#include <algorithm>

#include "contacts/VCardText.h"

namespace contacts {

namespace {

// Compares exactly, so the caller must pass upper case.
bool isBareEncoding(std::string_view upperValue) {
    return upperValue == "QUOTED-PRINTABLE" || upperValue == "BASE64" || upperValue == "8BIT" ||
           upperValue == "7BIT" || upperValue == "B";
}

// Removes one enclosing pair of quotes. A single quote character on its own is too short to be a
// pair and stays.
std::string unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// The first match wins. Skipping parameters without values is what lets callers take
// values.front() unchecked. The name must be given in upper case.
const VCardProperty::Parameter* findParameter(const std::vector<VCardProperty::Parameter>& parameters,
                                              std::string_view name) {
    for (const auto& parameter : parameters) {
        if (parameter.name == name && !parameter.values.empty()) return &parameter;
    }
    return nullptr;
}

}  // namespace

// For example, item1.tel;cell;TYPE="home,voice":5 gives group "item1", name "TEL", a nameless
// parameter holding "CELL", a TYPE parameter with the single value home,voice, and the value "5".
// All parts are copied, so the result does not depend on the line's lifetime.
std::optional<VCardProperty> VCardProperty::parse(std::string_view line) {
    // A colon inside a quoted parameter value does not end the parameters.
    std::size_t colon = vcardtext::findUnquoted(line, ':');
    if (colon == std::string_view::npos) return std::nullopt;

    VCardProperty property;
    property.value = std::string(line.substr(colon + 1));
    // The split yields at least one piece even for an empty text, so front() is valid; an empty
    // name is rejected below.
    auto pieces = vcardtext::splitUnquoted(line.substr(0, colon), ';');
    std::string_view name = vcardtext::trimmed(pieces.front());
    if (std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        property.group = std::string(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    if (name.empty()) return std::nullopt;
    property.name = vcardtext::toUpper(name);

    for (std::size_t i = 1; i < pieces.size(); ++i) {
        std::string_view piece = vcardtext::trimmed(pieces[i]);
        if (piece.empty()) continue;
        Parameter parameter;
        std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            parameter.values.push_back(vcardtext::toUpper(piece));
        } else {
            // Only the first "=" separates name from values; later ones belong to the values.
            parameter.name = vcardtext::toUpper(vcardtext::trimmed(piece.substr(0, equals)));
            for (auto value : vcardtext::splitUnquoted(piece.substr(equals + 1), ',')) {
                parameter.values.push_back(unquoted(vcardtext::trimmed(value)));
            }
        }
        property.parameters.push_back(std::move(parameter));
    }
    return property;
}

std::vector<std::string> VCardProperty::types() const {
    std::vector<std::string> result;
    for (const auto& parameter : parameters) {
        bool bare = parameter.name.empty();
        if (!bare && parameter.name != "TYPE") continue;
        for (const auto& value : parameter.values) {
            // 4.0 also quotes a whole list: TYPE="cell,voice".
            for (auto piece : vcardtext::splitUnquoted(value, ',')) {
                std::string upperPiece = vcardtext::toUpper(vcardtext::trimmed(piece));
                // Encodings are skipped only among bare values: ";BASE64" is no type, but "TYPE=B"
                // still yields "b". The check needs upper case, hence the lowering afterwards.
                if (bare && isBareEncoding(upperPiece)) continue;
                if (!upperPiece.empty()) result.push_back(vcardtext::toLower(upperPiece));
            }
        }
    }
    return result;
}

bool VCardProperty::hasType(std::string_view type) const {
    // The list is built anew on each call, so a caller with many questions does better to keep the
    // result of types(). The type must be given in lower case.
    auto all = types();
    return std::find(all.begin(), all.end(), type) != all.end();
}

std::string VCardProperty::encoding() const {
    // A named ENCODING wins over a bare one, and "ENCODING=b" is reported as "B". Bare values were
    // put in upper case by parse() and can be returned as they are.
    if (const auto* parameter = findParameter(parameters, "ENCODING")) return vcardtext::toUpper(parameter->values.front());
    for (const auto& parameter : parameters) {
        if (!parameter.name.empty()) continue;
        for (const auto& value : parameter.values) {
            if (isBareEncoding(value)) return value;
        }
    }
    return {};
}

std::string VCardProperty::charset() const {
    // The set's name is returned as the card spells it; an empty string means none was declared.
    const auto* parameter = findParameter(parameters, "CHARSET");
    return parameter ? parameter->values.front() : std::string();
}

std::string VCardProperty::valueKind() const {
    const auto* parameter = findParameter(parameters, "VALUE");
    return parameter ? vcardtext::toLower(parameter->values.front()) : std::string();
}

}  // namespace contacts
