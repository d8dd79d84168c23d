/*
 * Turns JSON model files into ManagedObjectModel objects. loadFolder reads each .json file of a
 * folder and passes its text to loadVersion, which parses it, checks its shape and hands the
 * entities to ManagedObjectModel::build. The parse helpers go down from entity to attribute and
 * relationship, carrying a "where" text that names the place in error messages. They report bad
 * input by throwing, and loadVersion turns that into a returned error. loadFolder then makes the
 * highest version the current model and attaches the others to it.
 */
#include "store/ModelLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "store/StoreError.h"

namespace store {

namespace {

using Json = nlohmann::json;

// Thrown by fail() and caught in loadVersion, so the nested parse helpers can give up at any depth
// without passing results back. It is local to this file and must not escape through a new entry
// point without a matching catch.
struct LoadFailure {
    std::string reason;
};

void fail(const std::string& reason) { throw LoadFailure{reason}; }

// Refuses anything that is not an object and any key outside the allowed list, so a misspelt
// "optinal" is an error rather than a silent default. A new key must be added to the list here as
// well as read by the parser.
void checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!object.is_object()) fail(where + " is not an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return it.key() == key; });
        if (!known) fail(where + " has an unknown key '" + it.key() + "'");
    }
}

// A missing key and an explicit null both give the fallback; a value of another type fails the
// load.
std::string stringOr(const Json& object, const char* key, const std::string& where, std::string fallback = {}) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_string()) fail(where + "." + key + " is not a string");
    return it->get<std::string>();
}

// Unlike stringOr, an explicit null is not taken as missing here: it is not a boolean, so the load
// fails.
bool boolOr(const Json& object, const char* key, const std::string& where, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) fail(where + "." + key + " is not a boolean");
    return it->get<bool>();
}

// Converts a JSON default to the kind of value the attribute's type holds. Null gives an empty
// Value for every type. A case that finds the wrong JSON type breaks out of the switch and reaches
// the common failure below it.
core::Value defaultValue(const Json& json, AttributeType type, const std::string& where) {
    if (json.is_null()) return {};
    switch (type) {
        case AttributeType::String:
            if (json.is_string()) return json.get<std::string>();
            break;
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
            // The JSON library parses 3 as an integer but 3.0 as a floating-point number, so 3.0
            // is refused here.
            if (json.is_number_integer()) return static_cast<long long>(json.get<std::int64_t>());
            break;
        case AttributeType::Boolean:
            if (json.is_boolean()) return json.get<bool>();
            break;
        case AttributeType::Double:
            if (json.is_number()) return json.get<double>();
            break;
        case AttributeType::Decimal:
            // A fractional number such as 0.1 is refused, because JSON parsing has already rounded
            // it to a binary double. The string "0.1" keeps its exact digits, and whole numbers go
            // through their decimal text.
            if (json.is_string() || json.is_number_integer()) {
                auto text = json.is_string() ? json.get<std::string>() : std::to_string(json.get<std::int64_t>());
                if (auto decimal = core::Decimal::fromString(text)) return *decimal;
            }
            break;
        case AttributeType::Date:
            if (json.is_number()) return core::Date(json.get<double>());
            break;
        // These types have no JSON form for a default, so anything but null fails.
        case AttributeType::Binary:
        case AttributeType::Transformable:
            break;
    }
    fail(where + ".default does not suit the attribute's type");
    // Not reached, since fail() throws; it is here because fail() is not declared as never
    // returning.
    return {};
}

AttributeDescription parseAttribute(const Json& json, const std::string& where) {
    checkKeys(json, {"name", "type", "optional", "default", "indexed", "transient", "renamingIdentifier", "valueTransformer"}, where);
    AttributeDescription attribute;
    attribute.name = stringOr(json, "name", where);
    auto type = attributeTypeFromName(stringOr(json, "type", where));
    if (!type) fail(where + " has an unknown type '" + stringOr(json, "type", where) + "'");
    attribute.type = *type;
    attribute.optional = boolOr(json, "optional", where, true);
    attribute.indexed = boolOr(json, "indexed", where, false);
    attribute.transient = boolOr(json, "transient", where, false);
    attribute.renamingIdentifier = stringOr(json, "renamingIdentifier", where);
    attribute.valueTransformerName = stringOr(json, "valueTransformer", where);
    // Must come after the type is set, as the type decides which JSON values are accepted. Without
    // the key, defaultValue stays as AttributeDescription initialises it.
    if (json.contains("default")) attribute.defaultValue = defaultValue(json["default"], attribute.type, where);
    return attribute;
}

RelationshipDescription parseRelationship(const Json& json, const std::string& where) {
    checkKeys(json, {"name", "destination", "inverse", "toMany", "ordered", "optional", "deleteRule", "renamingIdentifier"}, where);
    RelationshipDescription relationship;
    relationship.name = stringOr(json, "name", where);
    relationship.destinationEntityName = stringOr(json, "destination", where);
    relationship.inverseName = stringOr(json, "inverse", where);
    relationship.toMany = boolOr(json, "toMany", where, false);
    relationship.ordered = boolOr(json, "ordered", where, false);
    relationship.optional = boolOr(json, "optional", where, true);
    relationship.renamingIdentifier = stringOr(json, "renamingIdentifier", where);
    auto rule = deleteRuleFromName(stringOr(json, "deleteRule", where, "nullify"));
    if (!rule) fail(where + " has an unknown delete rule");
    relationship.deleteRule = *rule;
    return relationship;
}

std::unique_ptr<EntityDescription> parseEntity(const Json& json, size_t index) {
    // Errors are placed by index, such as "entities[2]", until the name has been read; after that
    // the entity's own name is used, giving "Office.attributes".
    std::string where = "entities[" + std::to_string(index) + "]";
    checkKeys(json, {"name", "class", "parent", "abstract", "renamingIdentifier", "migrationPolicy", "attributes", "relationships"}, where);
    auto entity = std::make_unique<EntityDescription>(stringOr(json, "name", where), stringOr(json, "class", where),
                                                      stringOr(json, "parent", where));
    where = entity->name();
    entity->setAbstract(boolOr(json, "abstract", where, false));
    entity->setRenamingIdentifier(stringOr(json, "renamingIdentifier", where));
    entity->setMigrationPolicyName(stringOr(json, "migrationPolicy", where));
    if (auto it = json.find("attributes"); it != json.end()) {
        if (!it->is_array()) fail(where + ".attributes is not an array");
        for (const auto& attribute : *it) entity->addOwnAttribute(parseAttribute(attribute, where + ".attributes"));
    }
    if (auto it = json.find("relationships"); it != json.end()) {
        if (!it->is_array()) fail(where + ".relationships is not an array");
        for (const auto& relationship : *it) entity->addOwnRelationship(parseRelationship(relationship, where + ".relationships"));
    }
    return entity;
}

core::Error loadError(const std::string& reason) {
    return StoreError::make(StoreError::kModelInvalid, "The object model could not be loaded.", reason);
}

}  // namespace

core::Result<std::shared_ptr<ManagedObjectModel>> ModelLoader::loadVersion(const std::string& name,
                                                                           const std::string& text) {
    // Both shape errors and exceptions of the JSON library end as a model error. An error returned
    // by build passes through unchanged.
    try {
        Json json = Json::parse(text);
        checkKeys(json, {"version", "entities"}, "model");
        if (!json.contains("version") || !json["version"].is_number_integer()) fail("model.version is not an integer");
        if (!json.contains("entities") || !json["entities"].is_array()) fail("model.entities is not an array");
        std::vector<std::unique_ptr<EntityDescription>> entities;
        for (size_t i = 0; i < json["entities"].size(); ++i) entities.push_back(parseEntity(json["entities"][i], i));
        return ManagedObjectModel::build(name, json["version"].get<int>(), std::move(entities));
    } catch (const LoadFailure& failure) {
        return loadError(failure.reason);
    } catch (const Json::exception& exception) {
        return loadError(std::string("not valid JSON: ") + exception.what());
    }
}

core::Result<std::shared_ptr<const ManagedObjectModel>> ModelLoader::loadFolder(const std::string& folderPath) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::path folder(folderPath);
    std::string name = folder.filename().string();
    // A path ending in a slash has an empty filename, so for "models/Shop.model/" the name comes
    // from the parent path, "Shop.model".
    if (name.empty()) name = folder.parent_path().filename().string();
    // Strips ".model" only at the very end: in "Shop.model" the suffix is found at 4, and 4 + 6
    // equals the length 10, leaving "Shop".
    if (auto dot = name.rfind(".model"); dot != std::string::npos && dot + 6 == name.size()) name.resize(dot);

    // Sorted by version number, so the last entry is the highest whatever order the directory is
    // listed in.
    std::map<int, std::shared_ptr<const ManagedObjectModel>> versions;
    // The error_code overloads do not throw. A folder that cannot be opened sets code, which skips
    // the loop and is reported after it.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        if (it->path().extension() != ".json") continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        SOLVRA_TRY_ASSIGN(std::shared_ptr<const ManagedObjectModel> version, loadVersion(name, text.str()));
        // emplace leaves the first entry in place when the number is taken, so two files with the
        // same version are an error, not a silent choice.
        if (!versions.emplace(version->version(), version).second)
            return loadError("version " + std::to_string(version->version()) + " is defined twice");
    }
    if (code || versions.empty()) return loadError("no model versions in '" + folderPath + "'");
    // Casting away const is allowed because loadVersion made the object as non-const. It is done
    // before the model is handed out, so no caller sees it change. Taking it out of the map leaves
    // just the older versions, in ascending order.
    auto current = std::const_pointer_cast<ManagedObjectModel>(std::prev(versions.end())->second);
    versions.erase(std::prev(versions.end()));
    std::vector<std::shared_ptr<const ManagedObjectModel>> older;
    for (auto& [number, model] : versions) older.push_back(model);
    current->setOlderVersions(std::move(older));
    return std::shared_ptr<const ManagedObjectModel>(std::move(current));
}

}  // namespace store
