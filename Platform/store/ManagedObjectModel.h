#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Result.h"
#include "store/EntityDescription.h"

namespace store {

// One version of an object model: its entities with inheritance, attributes and
// relationships, checked and linked. A model loaded from a folder also holds the older
// versions it can migrate from. ModelLoader reads the JSON form (see MODEL_FORMAT.md).
class ManagedObjectModel {
public:
    // Checks and links the entities: unique names, known parents and destinations, no
    // inheritance cycle, inverses that point back, no property named twice along a hierarchy,
    // no name with the store's reserved "Z_" prefix. Answers an error otherwise.
    static core::Result<std::shared_ptr<ManagedObjectModel>> build(std::string name, int version,
                                                                   std::vector<std::unique_ptr<EntityDescription>> entities);

    const std::string& name() const { return name_; }
    int version() const { return version_; }
    // A fingerprint of what the store keeps (entities, stored attributes and their types,
    // relationships): equal fingerprints mean the same tables.
    const std::string& versionHash() const { return versionHash_; }

    const std::vector<std::unique_ptr<EntityDescription>>& entities() const { return entities_; }
    const EntityDescription* entity(const std::string& name) const;
    // Entities without a parent, in declaration order: one table each.
    std::vector<const EntityDescription*> rootEntities() const;

    // Older versions of the same model, oldest first (empty for a single version).
    const std::vector<std::shared_ptr<const ManagedObjectModel>>& olderVersions() const { return olderVersions_; }
    const ManagedObjectModel* versionNumbered(int version) const;
    void setOlderVersions(std::vector<std::shared_ptr<const ManagedObjectModel>> versions) {
        olderVersions_ = std::move(versions);
    }

private:
    ManagedObjectModel() = default;
    core::Result<void> link();
    void computeVersionHash();

    std::string name_;
    int version_ = 1;
    std::string versionHash_;
    std::vector<std::unique_ptr<EntityDescription>> entities_;
    std::unordered_map<std::string, EntityDescription*> byName_;
    std::vector<std::shared_ptr<const ManagedObjectModel>> olderVersions_;
};

}  // namespace store
