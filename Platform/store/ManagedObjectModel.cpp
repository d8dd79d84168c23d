/*
 * Turns a list of entity descriptions into a linked model and fingerprints what it stores. build()
 * takes ownership of the entities, has link() connect and check them, then hashes them. link()
 * works in stages that rely on each other: names are indexed first, then parents are set, then
 * properties are resolved from the root down, and last the relationships are checked. The lookups
 * afterwards hand out raw pointers that the model, or one of its older versions, owns.
 */
#include "store/ManagedObjectModel.h"

#include <cstdio>
#include <set>

#include "store/StoreError.h"

namespace store {

namespace {

// Only a prefix counts: "Z_PK" is reserved, "AZ_PK" is not.
bool reservedName(const std::string& name) { return name.rfind("Z_", 0) == 0 || name.empty(); }

core::Error fail(const std::string& reason) {
    return StoreError::make(StoreError::kModelInvalid, "The object model is not valid.", reason);
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

core::Result<std::shared_ptr<ManagedObjectModel>> ManagedObjectModel::build(
    std::string name, int version, std::vector<std::unique_ptr<EntityDescription>> entities) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<ManagedObjectModel> model(new ManagedObjectModel());
    model->name_ = std::move(name);
    model->version_ = version;
    model->entities_ = std::move(entities);
    SOLVRA_TRY(model->link());
    model->computeVersionHash();
    return model;
}

const EntityDescription* ManagedObjectModel::entity(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const EntityDescription*> ManagedObjectModel::rootEntities() const {
    std::vector<const EntityDescription*> roots;
    for (const auto& entity : entities_)
        if (!entity->parent()) roots.push_back(entity.get());
    return roots;
}

// Searches this model and its direct list of older versions, not the lists those versions may hold
// themselves.
const ManagedObjectModel* ManagedObjectModel::versionNumbered(int version) const {
    if (version == version_) return this;
    for (const auto& older : olderVersions_)
        if (older->version() == version) return older.get();
    return nullptr;
}

core::Result<void> ManagedObjectModel::link() {
    // Every name is indexed before any parent is looked up, so an entity may be declared ahead of
    // its parent.
    for (const auto& entity : entities_) {
        if (reservedName(entity->name())) return fail("entity name '" + entity->name() + "' is reserved or empty");
        if (!byName_.emplace(entity->name(), entity.get()).second)
            return fail("entity '" + entity->name() + "' is defined twice");
    }
    for (const auto& entity : entities_) {
        if (entity->parentName().empty()) continue;
        auto it = byName_.find(entity->parentName());
        if (it == byName_.end())
            return fail("entity '" + entity->name() + "' names an unknown parent '" + entity->parentName() + "'");
        entity->setParent(it->second);
        it->second->addSubentity(entity.get());
    }
    // Resolve properties parents first; a cycle leaves entities unresolved.
    std::set<const EntityDescription*> resolved;
    // Each pass resolves the entities whose parent is already done. With C under B under A,
    // declared in the order C, B, A, the passes resolve A, then B, then C. A pass that resolves
    // nothing ends the loop, so a cycle cannot run forever.
    for (bool progress = true; progress && resolved.size() < entities_.size();) {
        progress = false;
        for (const auto& entity : entities_) {
            if (resolved.count(entity.get())) continue;
            if (entity->parent() && !resolved.count(entity->parent())) continue;
            entity->resolveProperties();
            resolved.insert(entity.get());
            progress = true;
        }
    }
    if (resolved.size() < entities_.size()) return fail("the entity inheritance has a cycle");

    for (const auto& entity : entities_) {
        // One set serves attributes and relationships, so the two kinds cannot share a name within
        // an entity.
        std::set<std::string> names;
        for (const auto& attribute : entity->attributes())
            if (reservedName(attribute.name) || !names.insert(attribute.name).second)
                return fail("property '" + attribute.name + "' of '" + entity->name() + "' is reserved or repeated");
        std::vector<const EntityDescription*> destinations;
        for (const auto& relationship : entity->relationships()) {
            if (reservedName(relationship.name) || !names.insert(relationship.name).second)
                return fail("property '" + relationship.name + "' of '" + entity->name() + "' is reserved or repeated");
            auto destination = byName_.find(relationship.destinationEntityName);
            if (destination == byName_.end())
                return fail("relationship '" + entity->name() + "." + relationship.name + "' names an unknown destination");
            if (relationship.ordered && !relationship.toMany)
                return fail("relationship '" + entity->name() + "." + relationship.name + "' is ordered but to-one");
            if (!relationship.inverseName.empty()) {
                const auto* inverse = destination->second->relationship(relationship.inverseName);
                auto inverseDestination = inverse ? byName_.find(inverse->destinationEntityName) : byName_.end();
                // The inverse may point to an ancestor of this entity. If Employee inherits a
                // relationship from Person, the inverse leads to Person and still passes, because
                // Employee is a kind of Person.
                if (!inverse || inverse->inverseName != relationship.name || inverseDestination == byName_.end() ||
                    !entity->isKindOf(*inverseDestination->second))
                    return fail("relationship '" + entity->name() + "." + relationship.name + "' has an inverse that does not point back");
                if (relationship.ordered && inverse->ordered)
                    return fail("relationship '" + entity->name() + "." + relationship.name + "' is ordered on both sides");
            }
            // Pushed once per relationship, in the same order, so destination i belongs to
            // relationship i.
            destinations.push_back(destination->second);
        }
        entity->setDestinations(std::move(destinations));
    }
    return {};
}

// The text follows declaration order, so reordering entities or properties changes the
// fingerprint, while the model's name, version number and transient attributes do not. A root
// entity Note with an ordered to-many "tags" to Tag, inverse "note", gives
// "E:Note<;R:tags>Tag/note*o;".
void ManagedObjectModel::computeVersionHash() {
    std::string canonical;
    for (const auto& entity : entities_) {
        canonical += "E:" + entity->name() + "<" + entity->parentName() + ";";
        for (const auto& attribute : entity->ownAttributes()) {
            if (attribute.transient) continue;
            canonical += "A:" + attribute.name + ":" + std::string(attributeTypeName(attribute.type)) + ";";
        }
        for (const auto& relationship : entity->ownRelationships())
            canonical += "R:" + relationship.name + ">" + relationship.destinationEntityName + "/" +
                         relationship.inverseName + (relationship.toMany ? "*" : "1") + (relationship.ordered ? "o" : "") + ";";
    }
    // Room for 16 hex digits, zero-padded, and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv1a(canonical)));
    versionHash_ = text;
}

}  // namespace store
