/*
 * Migrates a store by rebuilding it in a copy beside the original and then renaming the copy over
 * it. The original's write-ahead log is folded in first, since only the main file is copied.
 * Inside one transaction the old tables are renamed out of the way, the new schema is created, and
 * rows are copied with their primary keys, then the join rows. References without a target are
 * cleared, the old tables dropped and the metadata updated. A failed step returns early, which
 * rolls the transaction back and removes the copy.
 */
#include "store/StoreMigrator.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/FileManager.h"
#include "store/ColumnCodec.h"
#include "store/MigrationPolicyRegistry.h"
#include "store/SchemaMapping.h"
#include "store/SqliteDatabase.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

namespace store {

namespace {

namespace fs = std::filesystem;

// A step's failure; its description is the reason the migration names.
core::Error failure(const std::string& reason) { return StoreError::make(StoreError::kMigration, reason); }

// Frees the old names for the new schema: a table ITEM becomes Z_OLD_ITEM while its rows are
// copied.
const std::string kOldPrefix = "Z_OLD_";

// Identifiers can't be bound as parameters, so names enter the SQL text through this quoting.
std::string q(const std::string& identifier) { return SchemaMapping::quote(identifier); }

// One run over one open database. It keeps references to the database and both models, so these
// must outlive it.
class Migration {
public:
    Migration(SqliteDatabase& db, const ManagedObjectModel& source, const ManagedObjectModel& destination)
        : db_(db), source_(source), destination_(destination), sourceSchema_(source), destinationSchema_(destination) {}

    // The order matters: join rows are filtered against the entity rows, so those must all be in
    // place first, and the old tables must last until both copies are done. An early return leaves
    // the transaction open, and its destructor rolls it back.
    core::Result<void> run() {
        Transaction transaction(db_);
        SOLVRA_TRY(transaction.begin());
        SOLVRA_TRY(renameOldTables());
        for (const auto& statement : destinationSchema_.createStatements()) SOLVRA_TRY(db_.execute(statement));
        for (const auto& entity : destination_.entities()) SOLVRA_TRY(copyRows(*entity));
        for (const auto& entity : destination_.entities()) SOLVRA_TRY(copyJoinRows(*entity));
        SOLVRA_TRY(clearDanglingReferences());
        for (const auto& table : oldTables_) SOLVRA_TRY(db_.execute("DROP TABLE " + q(table)));
        SOLVRA_TRY(writeMetadata());
        auto problems = db_.textColumn("PRAGMA foreign_key_check");
        if (!problems || !problems->empty()) return failure("the migrated store has broken references");
        return transaction.commit();
    }

private:
    // Both lists are read in full before the schema changes. Indexes are dropped because they
    // would follow the renamed tables and keep their names, which are unique across the database.
    // Those without SQL text belong to constraints and can't be dropped on their own.
    core::Result<void> renameOldTables() {
        auto indexes = db_.textColumn("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        // Metadata and key counters keep their tables, so the entries that writeMetadata doesn't
        // replace carry over.
        auto tables = db_.textColumn("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                     "AND name NOT IN ('Z_METADATA', 'Z_PRIMARYKEY')");
        if (!indexes || !tables) return failure("the store's tables could not be listed");
        for (const auto& index : *indexes) SOLVRA_TRY(db_.execute("DROP INDEX " + q(index)));
        for (const auto& table : *tables) {
            SOLVRA_TRY(db_.execute("ALTER TABLE " + q(table) + " RENAME TO " + q(kOldPrefix + table)));
            oldTables_.push_back(kOldPrefix + table);
        }
        return {};
    }

    // Null means that the entity is new and has no old rows. A renaming identifier that the source
    // doesn't know falls back to the entity's own name.
    const EntityDescription* sourceEntity(const EntityDescription& entity) const {
        if (!entity.renamingIdentifier().empty())
            if (const auto* renamed = source_.entity(entity.renamingIdentifier())) return renamed;
        return source_.entity(entity.name());
    }

    // With the name "headline" and the renaming identifier "title", this gives "title" if the
    // source has it, else "headline". The result may still be absent from the source, so callers
    // must handle a failed lookup.
    template <typename Property>
    static std::string sourceName(const Property& property, bool (*has)(const EntityDescription&, const std::string&),
                                  const EntityDescription& source) {
        if (!property.renamingIdentifier.empty() && has(source, property.renamingIdentifier)) return property.renamingIdentifier;
        return property.name;
    }

    static bool hasAttribute(const EntityDescription& entity, const std::string& name) { return entity.attribute(name) != nullptr; }
    static bool hasRelationship(const EntityDescription& entity, const std::string& name) {
        return entity.relationship(name) != nullptr;
    }

    // Values are keyed by the old model's names. A negative column index marks a property without
    // a column here. A null to-one reference gets no entry, while a set one is given as the
    // target's primary key.
    MigrationRow readRow(const SqliteStatement& statement, const EntityDescription& entity) const {
        MigrationRow row;
        row.entityName = entity.name();
        row.primaryKey = statement.columnInteger(0);
        const auto& columns = sourceSchema_.columns(entity);
        for (size_t i = 0; i < entity.attributes().size(); ++i)
            if (columns.attributeColumn[i] >= 0)
                row.values[entity.attributes()[i].name] = ColumnCodec::read(statement, columns.attributeColumn[i], entity.attributes()[i]);
        for (size_t i = 0; i < entity.relationships().size(); ++i)
            if (columns.toOneColumn[i] >= 0 && !statement.columnIsNull(columns.toOneColumn[i]))
                row.values[entity.relationships()[i].name] = static_cast<long long>(statement.columnInteger(columns.toOneColumn[i]));
        return row;
    }

    // The new row's values by the new model's names, inferred from the old row.
    core::Value::Dictionary inferredValues(const MigrationRow& row, const EntityDescription& source,
                                           const EntityDescription& entity) const {
        // An old property that isn't found leaves its key out, and insertRow tells that apart from
        // a key with a null value: only the absent key brings in the attribute's default.
        core::Value::Dictionary values;
        for (const auto& attribute : entity.attributes()) {
            if (attribute.transient) continue;
            auto found = row.values.find(sourceName(attribute, hasAttribute, source));
            if (found != row.values.end()) values[attribute.name] = found->second;
        }
        for (const auto& relationship : entity.relationships()) {
            if (relationship.toMany) continue;
            auto found = row.values.find(sourceName(relationship, hasRelationship, source));
            if (found != row.values.end()) values[relationship.name] = found->second;
        }
        return values;
    }

    // Rows keep their primary keys, which is why to-one references can be copied as plain numbers,
    // in whatever order the entities come. A policy that isn't registered stops the migration even
    // if there are no rows.
    core::Result<void> copyRows(const EntityDescription& entity) {
        const EntityDescription* source = sourceEntity(entity);
        if (!source) return {};
        std::optional<MigrationPolicy> policy;
        if (!entity.migrationPolicyName().empty()) {
            policy = MigrationPolicyRegistry::policy(entity.migrationPolicyName());
            if (!policy) return failure("no migration policy is registered as '" + entity.migrationPolicyName() + "'");
        }
        const auto& sourceTable = sourceSchema_.table(*source);
        // A table can hold rows of several entities, so Z_ENT picks those of exactly this source
        // entity.
        SOLVRA_TRY_ASSIGN(SqliteStatement select,
                          db_.prepare("SELECT " + sourceTable.selectList + " FROM " + q(kOldPrefix + sourceTable.name) +
                                      " t0 WHERE t0.Z_ENT = ? ORDER BY t0.Z_PK"));
        select.bindText(1, source->name());
        SOLVRA_TRY_ASSIGN(SqliteStatement insert, db_.prepare(insertSql(entity)));
        for (;;) {
            auto result = select.step();
            if (result == SqliteStatement::Step::Done) break;
            if (result == SqliteStatement::Step::Error) return select.lastError();
            MigrationRow row = readRow(select, *source);
            core::Value::Dictionary values;
            if (policy) {
                MigrationOutcome outcome = (*policy)(row);
                // References to a skipped row are dealt with later, by the join row filter and
                // clearDanglingReferences.
                if (outcome.kind == MigrationOutcome::Kind::Skip) continue;
                if (outcome.kind == MigrationOutcome::Kind::Fail)
                    return failure("the policy '" + entity.migrationPolicyName() + "' failed: " + outcome.reason);
                // The policy's values stand alone: nothing is inferred for the keys it leaves out,
                // so those attributes get their defaults.
                values = std::move(outcome.values);
            } else {
                values = inferredValues(row, *source, entity);
            }
            SOLVRA_TRY(insertRow(insert, entity, row.primaryKey, values));
        }
        return {};
    }

    // Must visit the same properties in the same order as insertRow, which binds by position. With
    // an attribute "name", a transient attribute and a to-one "owner", the columns are Z_PK,
    // Z_ENT, name, owner, and the parameters run from 1 to 4.
    std::string insertSql(const EntityDescription& entity) const {
        std::string names = "Z_PK, Z_ENT", marks = "?, ?";
        for (const auto& attribute : entity.attributes())
            if (!attribute.transient) {
                names += ", " + q(attribute.name);
                marks += ", ?";
            }
        for (const auto& relationship : entity.relationships())
            if (!relationship.toMany) {
                names += ", " + q(relationship.name);
                marks += ", ?";
            }
        return "INSERT INTO " + q(destinationSchema_.table(entity).name) + " (" + names + ") VALUES (" + marks + ")";
    }

    core::Result<void> insertRow(SqliteStatement& insert, const EntityDescription& entity, std::int64_t key,
                   const core::Value::Dictionary& values) {
        int parameter = 1;
        insert.bindInteger(parameter++, key);
        insert.bindText(parameter++, entity.name());
        for (const auto& attribute : entity.attributes()) {
            if (attribute.transient) continue;
            auto found = values.find(attribute.name);
            // The default is used only when the key is absent. A value that can't be converted to
            // the attribute's type becomes null, which the next check refuses unless the attribute
            // is optional.
            core::Value value = found == values.end() ? attribute.defaultValue
                                                      : ColumnCodec::normalized(found->second, attribute.type).value_or(core::Value());
            if (value.isNull() && !attribute.optional)
                return failure("'" + entity.name() + "." + attribute.name + "' has no value after the migration");
            SOLVRA_TRY(ColumnCodec::bind(insert, parameter++, value, attribute));
        }
        for (const auto& relationship : entity.relationships()) {
            if (relationship.toMany) continue;
            auto found = values.find(relationship.name);
            auto target = found == values.end() ? std::nullopt : found->second.asInt64();
            // Only positive keys count as references; zero, negative and non-integer values are
            // stored as NULL.
            if (target && *target > 0) insert.bindInteger(parameter++, *target);
            else insert.bindNull(parameter++);
        }
        SOLVRA_TRY(insert.run());
        // The statement is shared by all rows of the entity, so it must be reset before the next
        // one binds its values.
        insert.reset();
        return {};
    }

    // Fills the join tables of the new schema from whichever form the old relationship had.
    // To-many relationships that need no join table are skipped, as their links are held in to-one
    // columns that copyRows has filled.
    core::Result<void> copyJoinRows(const EntityDescription& entity) {
        const EntityDescription* source = sourceEntity(entity);
        if (!source) return {};
        for (size_t i = 0; i < entity.relationships().size(); ++i) {
            const auto& relationship = entity.relationships()[i];
            const auto& storage = destinationSchema_.toMany(entity, i);
            // A join table is filled from its owning side and by the declaring entity only, so the
            // inverse and the inheriting entities don't copy the same links again.
            if (!relationship.toMany || storage.kind != SchemaMapping::ToManyKind::JoinOwner ||
                &SchemaMapping::declaringEntity(entity, i) != &entity)
                continue;
            auto sourceIndex = source->relationshipIndex(sourceName(relationship, hasRelationship, *source));
            // A relationship that is new, or was to-one in the source, brings no join rows.
            if (!sourceIndex || !source->relationships()[*sourceIndex].toMany) continue;
            const auto& old = sourceSchema_.toMany(*source, *sourceIndex);
            std::string select;
            switch (old.kind) {
                case SchemaMapping::ToManyKind::InverseColumn:
                    // The old link was a column in the member's row. Member 12 with 5 in that
                    // column becomes Z_A 5, Z_B 12, and the member's key also serves as the
                    // position.
                    select = "SELECT " + q(old.column) + ", Z_PK, Z_PK FROM " + q(kOldPrefix + old.table) + " WHERE " +
                             q(old.column) + " IS NOT NULL";
                    break;
                case SchemaMapping::ToManyKind::JoinOwner:
                    select = "SELECT Z_A, Z_B, Z_POS FROM " + q(kOldPrefix + old.table);
                    break;
                case SchemaMapping::ToManyKind::JoinMember:
                    // The old table was owned by the other side, so the ends are swapped: Z_A 3,
                    // Z_B 8 becomes Z_A 8, Z_B 3. The position is again the member's key, here 3.
                    select = "SELECT Z_B, Z_A, Z_A FROM " + q(kOldPrefix + old.table);
                    break;
            }
            const auto& owner = destinationSchema_.table(entity);
            const auto& member = destinationSchema_.table(*entity.destination(i));
            // OR IGNORE passes over a link that breaks a uniqueness constraint instead of failing
            // the migration.
            SOLVRA_TRY(db_.execute("INSERT OR IGNORE INTO " + q(storage.table) + " (Z_A, Z_B, Z_POS) " + select));
            // Removes links with an end that wasn't copied, such as a row that a policy skipped.
            SOLVRA_TRY(db_.execute("DELETE FROM " + q(storage.table) + " WHERE Z_A NOT IN (SELECT Z_PK FROM " + q(owner.name) +
                                   ") OR Z_B NOT IN (SELECT Z_PK FROM " + q(member.name) + ")"));
        }
        return {};
    }

    // If a policy skipped row 7, a column that still holds 7 is set to NULL here. Without this the
    // foreign key check at the end of run() could refuse the whole migration.
    core::Result<void> clearDanglingReferences() {
        for (const auto& table : destinationSchema_.tables())
            for (const auto& column : table.columns)
                if (!column.referencedTable.empty())
                    SOLVRA_TRY(db_.execute("UPDATE " + q(table.name) + " SET " + q(column.name) + " = NULL WHERE " +
                                           q(column.name) + " IS NOT NULL AND " + q(column.name) +
                                           " NOT IN (SELECT Z_PK FROM " + q(column.referencedTable) + ")"));
        return {};
    }

    // Version and hash are the entries by which StoreInspection recognizes the store's model, so
    // they change in the same transaction as the data.
    core::Result<void> writeMetadata() {
        SOLVRA_TRY_ASSIGN(SqliteStatement update, db_.prepare("INSERT OR REPLACE INTO Z_METADATA (Z_KEY, Z_VALUE) VALUES (?, ?)"));
        update.bindText(1, "modelVersion");
        update.bindText(2, std::to_string(destination_.version()));
        SOLVRA_TRY(update.run());
        update.reset();
        update.bindText(1, "modelHash");
        update.bindText(2, destination_.versionHash());
        SOLVRA_TRY(update.run());
        SOLVRA_TRY_ASSIGN(SqliteStatement recorded, db_.prepare("SELECT Z_MAX FROM Z_PRIMARYKEY WHERE Z_TABLE = ?"));
        SOLVRA_TRY_ASSIGN(SqliteStatement record, db_.prepare("INSERT OR REPLACE INTO Z_PRIMARYKEY (Z_TABLE, Z_MAX) VALUES (?, ?)"));
        for (const auto& table : destinationSchema_.tables()) {
            std::int64_t highest = 0;
            if (auto max = db_.scalar("SELECT MAX(Z_PK) FROM " + q(table.name)); max && *max) highest = (*max)->asInt64().value_or(0);
            recorded.bindText(1, table.name);
            // The counter never goes down. With a highest row of 40 and a recorded maximum of 57
            // it stays 57, so the keys of deleted rows aren't given out again. An empty table
            // without a record starts at 0.
            if (recorded.step() == SqliteStatement::Step::Row) highest = std::max(highest, recorded.columnInteger(0));
            recorded.reset();
            record.bindText(1, table.name);
            record.bindInteger(2, highest);
            SOLVRA_TRY(record.run());
            record.reset();
        }
        return {};
    }

    SqliteDatabase& db_;
    const ManagedObjectModel& source_;
    const ManagedObjectModel& destination_;
    SchemaMapping sourceSchema_;
    SchemaMapping destinationSchema_;
    // Names with the prefix already added, each entered only after its rename succeeded.
    std::vector<std::string> oldTables_;
};

// A file that doesn't exist is no error here, and a failed removal is ignored.
void removeQuietly(const std::string& path) {
    std::error_code code;
    fs::remove(path, code);
}

core::Error migrationError(const std::string& path, const std::string& reason) {
    return StoreError::make(StoreError::kMigration, "The store at '" + path + "' could not be migrated.", reason);
}

}  // namespace

core::Result<void> StoreMigrator::migrate(const std::string& path, const ManagedObjectModel& source,
                                          const ManagedObjectModel& destination) {
    {
        // Fold any write-ahead log into the file so that the copy holds every committed change.
        auto folded = [&]() -> core::Result<void> {
            // The connection is local to the lambda, so it is closed again before the file is
            // copied.
            SOLVRA_TRY_ASSIGN(auto original, SqliteDatabase::open(path, SqliteDatabase::Mode::ReadWrite));
            SOLVRA_TRY(original->scalar("PRAGMA wal_checkpoint(TRUNCATE)"));
            return {};
        }();
        if (!folded) return migrationError(path, folded.error().localizedDescription());
    }
    const std::string copy = path + ".migration";
    // A journal or log left by an interrupted run must go, or SQLite could apply it to the new
    // copy.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) removeQuietly(copy + suffix);
    std::error_code code;
    if (!fs::copy_file(path, copy, fs::copy_options::overwrite_existing, code) ||
        !core::FileManager::restrictToOwner(copy))
        return migrationError(path, "the store could not be copied: " + code.message());
    auto migrated = [&]() -> core::Result<void> {
        SOLVRA_TRY_ASSIGN(auto db, SqliteDatabase::open(copy, SqliteDatabase::Mode::ReadWrite));
        // Without write-ahead logging the committed copy is complete in its one file, which is all
        // that the rename moves.
        SOLVRA_TRY(db->scalar("PRAGMA journal_mode = DELETE"));
        // SQLite ignores a change of foreign_keys inside a transaction, so it is set before run()
        // begins one. While it is off, rows can be inserted before their targets, and dropping the
        // old tables triggers no foreign key actions.
        SOLVRA_TRY(db->execute("PRAGMA foreign_keys = OFF; PRAGMA synchronous = FULL"));
        return Migration(*db, source, destination).run();
    }();
    if (!migrated) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) removeQuietly(copy + suffix);
        return migrationError(path, migrated.error().localizedDescription());
    }
    // A log of the old file must not be left beside the new one, where SQLite would look for it by
    // name.
    removeQuietly(path + "-wal");
    removeQuietly(path + "-shm");
    // The copy lies in the same directory, so the rename replaces the old file in one step.
    fs::rename(copy, path, code);
    if (code) {
        removeQuietly(copy);
        return migrationError(path, "the migrated store could not replace the old one: " + code.message());
    }
    return {};
}

}  // namespace store
