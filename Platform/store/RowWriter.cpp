/*
 * Turns one saved change into one SQL statement and runs it: a delete by key, an insert of every
 * stored column, or an update of the changed columns alone. The write path looks up the entity's
 * column list, prepares the statement from it if that has not happened yet, and binds values by
 * walking the same list in the same order, which keeps parameter numbers and column names in step.
 * Lists and statements are kept by entity address for the life of the writer, so the entities must
 * stay alive and in place as long as it does.
 */
#include "store/RowWriter.h"

#include "store/ColumnCodec.h"
#include "store/SqliteDatabase.h"

namespace store {

RowWriter::EntityStatements& RowWriter::statementsFor(const EntityDescription& entity) {
    auto found = statements_.find(&entity);
    if (found != statements_.end()) return found->second;
    // The map's nodes do not move when it grows, so this reference stays good while other entities
    // are added.
    EntityStatements& statements = statements_[&entity];
    statements.table = SchemaMapping::quote(schema_.table(entity).name);
    const auto& columns = schema_.columns(entity);
    // A negative result column marks a transient attribute or, below, a to-many relationship;
    // neither has a column in the table.
    for (size_t i = 0; i < entity.attributes().size(); ++i)
        if (columns.attributeColumn[i] >= 0) statements.columns.push_back({entity.attributes()[i].name, static_cast<int>(i)});
    // The extra 1 keeps relationship 0 apart from attribute 0: relationship 0 is stored as -1 and
    // relationship 2 as -3, which -index - 1 turns back into 0 and 2.
    for (size_t i = 0; i < entity.relationships().size(); ++i)
        if (columns.toOneColumn[i] >= 0)
            statements.columns.push_back({entity.relationships()[i].name, -static_cast<int>(i) - 1});
    return statements;
}

template <typename MakeSql>
core::Result<void> RowWriter::prepared(SqliteStatement& statement, MakeSql&& makeSql) {
    if (statement.isValid()) {
        statement.reset();
        return {};
    }
    SOLVRA_TRY_ASSIGN(statement, db_.prepare(makeSql()));
    return {};
}

bool RowWriter::changed(const Column& column, const PersistentStoreCoordinator::Change& change) {
    if (column.index < 0) {
        const auto relationship = static_cast<size_t>(-column.index - 1);
        return change.current->toOne[relationship] != change.committed->toOne[relationship];
    }
    const core::Value& now = change.current->attributes[static_cast<size_t>(column.index)];
    const core::Value& before = change.committed->attributes[static_cast<size_t>(column.index)];
    // The kind is compared as well, so a value that compares equal but has another kind is still
    // written.
    return !(now == before) || now.kind() != before.kind();
}

core::Result<void> RowWriter::bindColumn(SqliteStatement& statement, int parameter, const Column& column,
                                         const PersistentStoreCoordinator::Change& change) const {
    const EntityDescription& entity = *change.entity;
    if (column.index >= 0) {
        const auto attribute = static_cast<size_t>(column.index);
        return ColumnCodec::bind(statement, parameter, change.current->attributes[attribute], entity.attributes()[attribute]);
    }
    std::int64_t key = change.current->toOne[static_cast<size_t>(-column.index - 1)];
    // Key 0 stands for no destination and is stored as NULL, since the column is a foreign key and
    // 0 would refer to a row.
    if (key) statement.bindInteger(parameter, key);
    else statement.bindNull(parameter);
    return {};
}

core::Result<void> RowWriter::run(SqliteStatement& statement) {
    auto done = statement.run();
    // The outcome, with any error text, is taken before the reset, which readies the statement for
    // its next use whether or not the run succeeded.
    statement.reset();
    return done;
}

core::Result<void> RowWriter::write(const PersistentStoreCoordinator::Change& change) {
    using Kind = PersistentStoreCoordinator::Change::Kind;
    const EntityDescription& entity = *change.entity;
    EntityStatements& statements = statementsFor(entity);
    if (change.kind == Kind::Delete) {
        auto sql = [&] { return "DELETE FROM " + statements.table + " WHERE Z_PK = ?"; };
        SOLVRA_TRY(prepared(statements.remove, sql));
        statements.remove.bindInteger(1, change.primaryKey);
        return run(statements.remove);
    }
    if (change.kind == Kind::Insert) {
        // Z_ENT and Z_PK come last so that the entity's own columns start at parameter 1. Columns
        // a and b give ("a", "b", Z_ENT, Z_PK) VALUES (?, ?, ?, ?), with the entity name at 3 and
        // the key at 4.
        auto sql = [&] {
            std::string text = "INSERT INTO " + statements.table + " (";
            for (const Column& column : statements.columns) text += SchemaMapping::quote(column.name) + ", ";
            text += "Z_ENT, Z_PK) VALUES (";
            for (size_t i = 0; i < statements.columns.size(); ++i) text += "?, ";
            return text + "?, ?)";
        };
        SOLVRA_TRY(prepared(statements.insert, sql));
        int parameter = 1;
        for (const Column& column : statements.columns) SOLVRA_TRY(bindColumn(statements.insert, parameter++, column, change));
        statements.insert.bindText(parameter++, entity.name());
        statements.insert.bindInteger(parameter++, change.primaryKey);
        return run(statements.insert);
    }
    std::vector<bool> changedColumns(statements.columns.size());
    bool any = false;
    // The |= does not short-circuit, so every column gets its flag even after a change has been
    // found.
    for (size_t i = 0; i < statements.columns.size(); ++i) any |= changedColumns[i] = changed(statements.columns[i], change);
    if (!any) return {};  // only to-many members changed: the join tables hold them
    // The flags are the cache key. With columns a, b and c, a change to a and c gives {true,
    // false, true} and SET "a" = ?, "c" = ?; the key is then parameter 3.
    SqliteStatement& update = statements.updates[changedColumns];
    auto sql = [&] {
        std::string text = "UPDATE " + statements.table + " SET ";
        for (size_t i = 0, listed = 0; i < statements.columns.size(); ++i)
            if (changedColumns[i]) text += (listed++ ? ", " : "") + SchemaMapping::quote(statements.columns[i].name) + " = ?";
        return text + " WHERE Z_PK = ?";
    };
    SOLVRA_TRY(prepared(update, sql));
    int parameter = 1;
    for (size_t i = 0; i < statements.columns.size(); ++i)
        if (changedColumns[i]) SOLVRA_TRY(bindColumn(update, parameter++, statements.columns[i], change));
    update.bindInteger(parameter, change.primaryKey);
    return run(update);
}

}  // namespace store
