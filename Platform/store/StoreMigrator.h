#pragma once

#include <string>

#include "core/Result.h"
#include "store/ManagedObjectModel.h"

namespace store {

// Moves a store of an older model version to a newer one. The work happens in a copy of the
// file, which replaces the original only once the copy is complete and committed; on any
// failure the copy is removed and the original keeps its data.
//
// Per entity of the new version: its rows come from the older entity of the same name, or of
// the name its renamingIdentifier gives. A custom policy named by the entity
// ("migrationPolicy", registered with MigrationPolicyRegistry) decides each row; otherwise
// the mapping is inferred: attributes and relationships by name (or renamingIdentifier),
// new attributes take their defaults, removed ones and removed entities are dropped.
class StoreMigrator {
public:
    static core::Result<void> migrate(const std::string& path, const ManagedObjectModel& source,
                                      const ManagedObjectModel& destination);
};

}  // namespace store
