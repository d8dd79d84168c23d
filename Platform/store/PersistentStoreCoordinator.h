#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Error.h"
#include "core/Result.h"
#include "store/ManagedObjectModel.h"
#include "store/ObjectSnapshot.h"
#include "store/SchemaMapping.h"

namespace store {

class RowWriter;
class SqliteDatabase;

// One SQLite store file of a model, shared by the contexts of every thread (each call is
// serialised). open() creates a missing file, checks an existing one (integrity, metadata,
// model version) and migrates a store of an older model version in place; a file it cannot
// use answers no coordinator and an error, and the file is left as it was. The store runs in
// WAL mode with synchronous=FULL and its own foreign keys checked.
class PersistentStoreCoordinator {
public:
    static core::Result<std::shared_ptr<PersistentStoreCoordinator>> open(std::shared_ptr<const ManagedObjectModel> model,
                                                                          const std::string& path);
    ~PersistentStoreCoordinator();
    PersistentStoreCoordinator(const PersistentStoreCoordinator&) = delete;
    PersistentStoreCoordinator& operator=(const PersistentStoreCoordinator&) = delete;

    const std::shared_ptr<const ManagedObjectModel>& model() const { return model_; }
    const std::string& path() const { return path_; }
    const std::string& storeIdentifier() const { return storeIdentifier_; }
    const SchemaMapping& schema() const { return *schema_; }

    // A new primary key in the root entity's table; keys are never handed out twice.
    std::int64_t allocatePrimaryKey(const EntityDescription& root);

    struct Row {
        const EntityDescription* entity = nullptr;
        std::int64_t primaryKey = 0;
        ObjectSnapshot values;  // to-many lists not read; empty for a row the caller knows
    };
    // Whether the caller already holds the object of a row, so that its values need no reading.
    using KnownRow = std::function<bool(const EntityDescription& entity, std::int64_t primaryKey)>;
    // Rows of the entity and its sub-entities. `where` and `orderBy` are SQL over alias t0
    // made from the model's names only; every value is in `bindings`. A failure answers
    // an error, never part of the rows.
    core::Result<std::vector<Row>> fetchRows(const EntityDescription& entity, const std::string& where,
                                             const std::vector<core::Value>& bindings, const std::string& orderBy,
                                             size_t limit, const KnownRow& known = {});
    // The row, or nullopt when there is none.
    core::Result<std::optional<Row>> fetchRow(const EntityDescription& root, std::int64_t primaryKey);
    // The members of a to-many relationship of one object, in store order.
    core::Result<std::vector<std::int64_t>> fetchToMany(const EntityDescription& entity, size_t relationshipIndex,
                                                        std::int64_t primaryKey);

    struct Change {
        enum class Kind { Insert, Update, Delete };
        Kind kind = Kind::Insert;
        const EntityDescription* entity = nullptr;
        std::int64_t primaryKey = 0;
        const ObjectSnapshot* current = nullptr;    // Insert and Update
        const ObjectSnapshot* committed = nullptr;  // Update
    };
    // Writes the changes in one transaction: all of them or, with an error, none.
    core::Result<void> save(const std::vector<Change>& changes);

    // Binds a predicate constant by its kind (SQL text never holds a value).
    static void bindValue(class SqliteStatement& statement, int index, const core::Value& value);

private:
    PersistentStoreCoordinator() = default;
    core::Result<void> configure();
    core::Result<void> createSchema();
    core::Result<void> loadState();
    Row readRow(const class SqliteStatement& statement, const EntityDescription& entity) const;
    // SQLite's errors.
    core::Result<void> writeChanges(const std::vector<Change>& changes);
    core::Result<void> writeJoinTables(const Change& change);
    core::Result<void> recordPrimaryKeys();

    std::shared_ptr<const ManagedObjectModel> model_;
    std::unique_ptr<SchemaMapping> schema_;
    std::string path_;
    std::string storeIdentifier_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<RowWriter> writer_;  // goes before the database it writes to
    std::mutex mutex_;
    std::unordered_map<std::string, std::int64_t> nextPrimaryKey_;  // by table
    std::unordered_map<std::string, std::int64_t> recordedPrimaryKey_;  // in Z_PRIMARYKEY, by table
    std::unordered_map<std::string, const EntityDescription*> entitiesByName_;
};

}  // namespace store
