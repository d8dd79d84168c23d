#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Result.h"
#include "store/PersistentStoreCoordinator.h"
#include "store/SqliteStatement.h"

namespace store {

class SqliteDatabase;

// Writes the rows of saved objects for a coordinator, inside its transaction. Each entity
// has one prepared INSERT, one DELETE, and one UPDATE per set of changed columns, each
// prepared once; an update binds only the columns whose value changed.
class RowWriter {
public:
    RowWriter(SqliteDatabase& db, const SchemaMapping& schema) : db_(db), schema_(schema) {}

    // SQLite's error when a row cannot be written.
    core::Result<void> write(const PersistentStoreCoordinator::Change& change);

private:
    // A stored column of an entity: an attribute (index >= 0) or a to-one relationship
    // (index -(relationship + 1)).
    struct Column {
        std::string name;
        int index;
    };
    struct EntityStatements {
        std::string table;  // quoted
        std::vector<Column> columns;
        SqliteStatement insert;
        SqliteStatement remove;
        std::unordered_map<std::vector<bool>, SqliteStatement> updates;  // by changed columns
    };

    EntityStatements& statementsFor(const EntityDescription& entity);
    // The statement ready to bind, prepared from makeSql() the first time.
    template <typename MakeSql>
    core::Result<void> prepared(SqliteStatement& statement, MakeSql&& makeSql);
    core::Result<void> bindColumn(SqliteStatement& statement, int parameter, const Column& column,
                                  const PersistentStoreCoordinator::Change& change) const;
    static bool changed(const Column& column, const PersistentStoreCoordinator::Change& change);
    static core::Result<void> run(SqliteStatement& statement);

    SqliteDatabase& db_;
    const SchemaMapping& schema_;
    std::unordered_map<const EntityDescription*, EntityStatements> statements_;
};

}  // namespace store
