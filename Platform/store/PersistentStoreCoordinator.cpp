/*
 * Runs one SQLite store for one object model. open() inspects the file, migrates it if needed,
 * configures the connection, creates the schema for a new store and loads the key counters. After
 * that, fetches read rows into snapshots and save() writes a batch of changes in one transaction.
 * Primary keys are handed out from counters in memory and recorded in the database by the next
 * save. One mutex guards the connection, its cached statements and the counters.
 */
#include "store/PersistentStoreCoordinator.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "store/ColumnCodec.h"
#include "store/RowWriter.h"
#include "store/SqlFunctions.h"
#include "store/SqliteDatabase.h"
#include "store/StoreError.h"
#include "store/StoreInspection.h"
#include "store/StoreMigrator.h"
#include "store/Transaction.h"

namespace store {

namespace {

// Formats 16 random bytes as uppercase hex in groups of 8-4-4-4-12 digits: 32 digits and 4 dashes,
// plus the terminator, fill the 37 characters.
std::string newStoreIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    char text[37];
    unsigned b[16];
    for (auto& value : b) value = byte(device);
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

core::Error openError(long code, const std::string& path, const std::string& reason) {
    return StoreError::make(code, "The store at '" + path + "' could not be opened.", reason);
}

// Resets a cached statement when the caller is done with it, so no read stays open.
struct ResetOnExit {
    // Borrowed from the database's statement cache, so it is reset here and not destroyed.
    SqliteStatement* statement;
    ~ResetOnExit() {
        if (statement) statement->reset();
    }
};

}  // namespace

core::Result<std::shared_ptr<PersistentStoreCoordinator>> PersistentStoreCoordinator::open(
    std::shared_ptr<const ManagedObjectModel> model, const std::string& path) {
    if (!model) return openError(StoreError::kModelInvalid, path, "no model");
    // Has to run before the database is opened below, because opening in create mode would make a
    // missing file and hide that the store is new.
    StoreInspection inspection = StoreInspection::inspect(path, *model);
    switch (inspection.state) {
        case StoreInspection::State::Corrupt:
            return openError(StoreError::kFileReadCorruptFile, path, "the file is not a valid store: " + inspection.reason);
        case StoreInspection::State::Unknown:
            return openError(StoreError::kPersistentStoreIncompatibleVersionHash, path, inspection.reason);
        case StoreInspection::State::NeedsMigration:
            // Migration finishes before this coordinator opens its own connection, so everything
            // after it works on the migrated file.
            SOLVRA_TRY(StoreMigrator::migrate(path, *inspection.storeVersion, *model));
            break;
        default: break;
    }
    std::error_code code;
    auto parent = std::filesystem::path(path).parent_path();
    // SQLite creates a missing file but not its folder. An empty parent means a bare file name in
    // the current directory, which needs no check.
    if (!parent.empty() && !std::filesystem::is_directory(parent, code))
        return openError(StoreError::kPersistentStoreOperation, path, "the folder does not exist");

    std::shared_ptr<PersistentStoreCoordinator> coordinator(new PersistentStoreCoordinator());
    coordinator->model_ = std::move(model);
    coordinator->schema_ = std::make_unique<SchemaMapping>(*coordinator->model_);
    coordinator->path_ = path;
    // These are plain pointers into the model; model_ keeps the entities alive for as long as the
    // coordinator exists.
    for (const auto& entity : coordinator->model_->entities()) coordinator->entitiesByName_[entity->name()] = entity.get();
    auto db = SqliteDatabase::open(path, SqliteDatabase::Mode::ReadWriteCreate);
    if (!db) return openError(StoreError::kPersistentStoreOperation, path, db.error().localizedDescription());
    coordinator->db_ = std::move(db).value();
    // Only a missing or empty file gets the schema and metadata; a store that was already there or
    // has just been migrated brings its own.
    bool fresh = inspection.state == StoreInspection::State::Missing || inspection.state == StoreInspection::State::Empty;
    coordinator->writer_ = std::make_unique<RowWriter>(*coordinator->db_, *coordinator->schema_);
    SOLVRA_TRY(coordinator->configure());
    if (fresh) SOLVRA_TRY(coordinator->createSchema());
    SOLVRA_TRY(coordinator->loadState());
    return coordinator;
}

PersistentStoreCoordinator::~PersistentStoreCoordinator() = default;

core::Result<void> PersistentStoreCoordinator::configure() {
    // The inner function collects any early error return, so that it can be wrapped once below
    // with the store's path.
    auto configured = [&]() -> core::Result<void> {
        SOLVRA_TRY(db_->scalar("PRAGMA journal_mode = WAL"));
        // FULL makes each commit in WAL mode sync the log, so it survives a power loss. Foreign
        // keys are a setting of the connection, normally off in SQLite, and the join tables rely
        // on them for ON DELETE CASCADE.
        SOLVRA_TRY(db_->execute("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON"));
        return {};
    }();
    if (!configured) return openError(StoreError::kPersistentStoreOperation, path_, configured.error().localizedDescription());
    if (!SqlFunctions::install(db_->handle())) return openError(StoreError::kPersistentStoreOperation, path_, "");
    return {};
}

core::Result<void> PersistentStoreCoordinator::createSchema() {
    auto created = [&]() -> core::Result<void> {
        // Tables and metadata share one transaction, and commit is reached only when every
        // statement has run, so a store does not end up with tables but no identifier.
        Transaction transaction(*db_);
        SOLVRA_TRY(transaction.begin());
        for (const auto& statement : schema_->createStatements()) SOLVRA_TRY(db_->execute(statement));
        const std::pair<const char*, std::string> metadata[] = {{"storeIdentifier", newStoreIdentifier()},
                                                                {"modelName", model_->name()},
                                                                {"modelVersion", std::to_string(model_->version())},
                                                                {"modelHash", model_->versionHash()}};
        for (const auto& [key, value] : metadata) {
            SOLVRA_TRY_ASSIGN(SqliteStatement insert, db_->prepare("INSERT OR REPLACE INTO Z_METADATA (Z_KEY, Z_VALUE) VALUES (?, ?)"));
            insert.bindText(1, key);
            insert.bindText(2, value);
            SOLVRA_TRY(insert.run());
        }
        return transaction.commit();
    }();
    if (!created)
        return openError(StoreError::kPersistentStoreOperation, path_,
                         "the store could not be created: " + created.error().localizedDescription());
    return {};
}

core::Result<void> PersistentStoreCoordinator::loadState() {
    auto identifier = db_->scalar("SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = 'storeIdentifier'");
    // Three cases fail here: the query itself, no value for the key, and a value that is not text.
    // The error detail is added only for the first.
    if (!identifier || !*identifier || !(*identifier)->asString())
        return openError(StoreError::kPersistentStoreOperation, path_,
                         "no store identifier: " + (identifier ? std::string() : identifier.error().localizedDescription()));
    storeIdentifier_ = *(*identifier)->asString();
    for (const auto& table : schema_->tables()) {
        std::int64_t highest = 0;
        // MAX over an empty table is NULL, which leaves highest at 0, so the first key is 1.
        if (auto max = db_->scalar("SELECT MAX(Z_PK) FROM " + SchemaMapping::quote(table.name)); max && *max)
            highest = (*max)->asInt64().value_or(0);
        // The -1 differs from any real record. For an empty table next is 1, and 1 - 1 = 0 is not
        // -1, so the first save writes a record even when no key was used.
        recordedPrimaryKey_[table.name] = -1;  // none yet
        if (auto recorded = db_->prepare("SELECT Z_MAX FROM Z_PRIMARYKEY WHERE Z_TABLE = ?")) {
            recorded->bindText(1, table.name);
            if (recorded->step() == SqliteStatement::Step::Row) {
                recordedPrimaryKey_[table.name] = recorded->columnInteger(0);
                // Takes the larger of the two, so keys of deleted rows are not handed out again:
                // with 7 the highest row and 9 recorded, the next key is 10.
                highest = std::max(highest, recorded->columnInteger(0));
            }
        }
        nextPrimaryKey_[table.name] = highest + 1;
    }
    return {};
}

std::int64_t PersistentStoreCoordinator::allocatePrimaryKey(const EntityDescription& root) {
    std::lock_guard lock(mutex_);
    // Entities of one hierarchy share a counter, found by the root's name. loadState fills the
    // counters by table name, so the two names must agree; an unknown name would start at 0, the
    // value that means no object. A key is used up even if its object is never saved.
    return nextPrimaryKey_[root.root().name()]++;
}

// Binds by the value's own kind, not by the attribute's type. Dates become seconds since 1970,
// decimals and numbers become text so that no digits are lost to a double, and kinds not listed
// become NULL. The index counts from 1, as SQLite's parameters do.
void PersistentStoreCoordinator::bindValue(SqliteStatement& statement, int index, const core::Value& value) {
    using K = core::Value::Kind;
    switch (value.kind()) {
        case K::Bool: statement.bindInteger(index, *value.asBool() ? 1 : 0); break;
        case K::Integer: statement.bindInteger(index, *value.asInt64()); break;
        case K::Real: statement.bindReal(index, *value.asDouble()); break;
        case K::String: statement.bindText(index, *value.asString()); break;
        case K::Date: statement.bindReal(index, value.asDate()->timeIntervalSince1970()); break;
        case K::Data: statement.bindBlob(index, *value.asData()); break;
        case K::Decimal: statement.bindText(index, value.asDecimal()->toString()); break;
        case K::Number: statement.bindText(index, *value.numberText()); break;
        default: statement.bindNull(index); break;
    }
}

PersistentStoreCoordinator::Row PersistentStoreCoordinator::readRow(const SqliteStatement& statement,
                                                                    const EntityDescription& entity) const {
    Row row;
    row.entity = &entity;
    // Column 0 is the primary key and column 1 the entity name that fetchRows reads; the select
    // list must keep both in place.
    row.primaryKey = statement.columnInteger(0);
    const auto& columns = schema_->columns(entity);
    const auto& attributes = entity.attributes();
    row.values.attributes.reserve(attributes.size());
    // A negative column index means the attribute has no column in the table, so its default
    // stands in. The values stay aligned with the entity's attribute list either way.
    for (size_t i = 0; i < attributes.size(); ++i)
        row.values.attributes.push_back(columns.attributeColumn[i] < 0 ? attributes[i].defaultValue
                                                                       : ColumnCodec::read(statement, columns.attributeColumn[i], attributes[i]));
    row.values.toOne.assign(entity.relationships().size(), 0);
    // To-many lists are marked as not read; fetchToMany gets them separately.
    row.values.toMany.assign(entity.relationships().size(), std::nullopt);
    for (size_t i = 0; i < entity.relationships().size(); ++i)
        if (columns.toOneColumn[i] >= 0) row.values.toOne[i] = statement.columnInteger(columns.toOneColumn[i]);
    return row;
}

core::Result<std::vector<PersistentStoreCoordinator::Row>> PersistentStoreCoordinator::fetchRows(
    const EntityDescription& entity, const std::string& where, const std::vector<core::Value>& bindings,
    const std::string& orderBy, size_t limit, const KnownRow& known) {
    const auto& table = schema_->table(entity);
    std::string sql = "SELECT " + table.selectList + " FROM " + SchemaMapping::quote(table.name) + " t0";
    std::vector<std::string> conditions;
    auto kinds = entity.selfAndDescendants();
    // A root entity needs no filter, since its table holds only its own hierarchy. Any other
    // entity is limited to itself and its descendants by name.
    bool everyEntity = entity.parent() == nullptr;
    if (!everyEntity) {
        std::string list;
        for (size_t i = 0; i < kinds.size(); ++i) list += i ? ", ?" : "?";
        conditions.push_back("t0.Z_ENT IN (" + list + ")");
    }
    // The parentheses keep an OR inside the caller's condition from escaping the entity filter it
    // is joined to with AND.
    if (!where.empty()) conditions.push_back("(" + where + ")");
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i ? " AND " : " WHERE ") + conditions[i];
    sql += " ORDER BY " + (orderBy.empty() ? std::string("t0.Z_PK") : orderBy);
    // A limit of 0 means no limit. Binding the number instead of writing it keeps the SQL text the
    // same for every limit, so the cached statement can be reused.
    if (limit > 0) sql += " LIMIT ?";

    // Held until the last row is read, because the cached statement is shared. The resetter is
    // declared later and so runs first, while the lock is still held.
    std::lock_guard lock(mutex_);
    auto cached = db_->cached(sql);
    if (!cached) return StoreError::make(StoreError::kCoreData, "The fetch could not be run.", cached.error().localizedDescription());
    SqliteStatement* statement = *cached;
    ResetOnExit resetter{statement};
    // Binding follows the order of the placeholders in the text: with two entity names, one
    // binding and a limit, the names take 1 and 2, the binding 3 and the limit 4.
    int index = 1;
    if (!everyEntity)
        for (const auto* kind : kinds) statement->bindText(index++, kind->name());
    for (const auto& value : bindings) bindValue(*statement, index++, value);
    if (limit > 0) statement->bindInteger(index++, static_cast<std::int64_t>(limit));

    std::vector<Row> rows;
    const EntityDescription* lastEntity = nullptr;
    std::string lastName;
    for (;;) {
        auto step = statement->step();
        if (step == SqliteStatement::Step::Done) return rows;
        if (step == SqliteStatement::Step::Error)
            return StoreError::make(StoreError::kCoreData, "The fetch failed.", statement->errorMessage());
        std::string name = statement->columnText(1);
        // Neighbouring rows often name the same entity, so the lookup is repeated only when the
        // name changes.
        if (!lastEntity || name != lastName) {
            auto found = entitiesByName_.find(name);
            // The name must be in the model and belong to the requested entity's hierarchy;
            // otherwise the whole fetch fails instead of leaving the row out.
            if (found == entitiesByName_.end() || !found->second->isKindOf(entity))
                return StoreError::make(StoreError::kCoreData, "The fetch failed.", "a row names an unknown entity '" + name + "'");
            lastEntity = found->second;
            lastName = std::move(name);
        }
        const std::int64_t primaryKey = statement->columnInteger(0);
        // The callback runs with mutex_ held. When it accepts a row, the row is returned with its
        // entity and key but empty values, and its columns are not decoded, so the caller must
        // take the values from elsewhere.
        if (known && known(*lastEntity, primaryKey)) {
            rows.push_back(Row{lastEntity, primaryKey, {}});
            continue;
        }
        rows.push_back(readRow(*statement, *lastEntity));
    }
}

core::Result<std::optional<PersistentStoreCoordinator::Row>> PersistentStoreCoordinator::fetchRow(const EntityDescription& root,
                                                                                                  std::int64_t primaryKey) {
    // Searches from the root, so any entity of the hierarchy can be passed; the returned row names
    // its actual entity. No match gives nullopt, not an error.
    SOLVRA_TRY_ASSIGN(auto rows, fetchRows(root.root(), "t0.Z_PK = ?", {core::Value(static_cast<long long>(primaryKey))}, {}, 0));
    if (rows.empty()) return std::optional<Row>();
    return std::optional<Row>(std::move(rows.front()));
}

core::Result<std::vector<std::int64_t>> PersistentStoreCoordinator::fetchToMany(const EntityDescription& entity,
                                                                                size_t relationshipIndex,
                                                                                std::int64_t primaryKey) {
    const auto& storage = schema_->toMany(entity, relationshipIndex);
    std::string sql;
    switch (storage.kind) {
        case SchemaMapping::ToManyKind::InverseColumn:
            // The related rows hold this object's key in a column of their own table, so no join
            // table is involved.
            sql = "SELECT Z_PK FROM " + SchemaMapping::quote(storage.table) + " WHERE " + SchemaMapping::quote(storage.column) +
                  " = ? ORDER BY Z_PK";
            break;
        case SchemaMapping::ToManyKind::JoinOwner:
            // The owner's side keeps the list's order in Z_POS, with the key to settle ties.
            sql = "SELECT Z_B FROM " + SchemaMapping::quote(storage.table) + " WHERE Z_A = ? ORDER BY Z_POS, Z_B";
            break;
        case SchemaMapping::ToManyKind::JoinMember:
            // The same kind of join table read from the other end; it has no position for this
            // side, so the keys come in ascending order.
            sql = "SELECT Z_A FROM " + SchemaMapping::quote(storage.table) + " WHERE Z_B = ? ORDER BY Z_A";
            break;
    }
    std::lock_guard lock(mutex_);
    auto cached = db_->cached(sql);
    if (!cached)
        return StoreError::make(StoreError::kCoreData, "A relationship could not be read.", cached.error().localizedDescription());
    SqliteStatement* statement = *cached;
    ResetOnExit resetter{statement};
    statement->bindInteger(1, primaryKey);
    std::vector<std::int64_t> keys;
    for (;;) {
        auto step = statement->step();
        if (step == SqliteStatement::Step::Done) return keys;
        if (step == SqliteStatement::Step::Error)
            return StoreError::make(StoreError::kCoreData, "A relationship could not be read.", statement->errorMessage());
        keys.push_back(statement->columnInteger(0));
    }
}

// Brings the join tables in line with one change. Needs mutex_ and an open transaction, both
// provided by save() through writeChanges.
core::Result<void> PersistentStoreCoordinator::writeJoinTables(const Change& change) {
    if (change.kind == Change::Kind::Delete) return {};  // rows go with ON DELETE CASCADE
    const EntityDescription& entity = *change.entity;
    for (size_t i = 0; i < entity.relationships().size(); ++i) {
        const auto& storage = schema_->toMany(entity, i);
        // Only the owning side writes, so a relationship seen from both ends is not stored twice.
        if (!entity.relationships()[i].toMany || storage.kind != SchemaMapping::ToManyKind::JoinOwner) continue;
        const auto& members = change.current->toMany[i];
        // A list that was never read has no known contents, so its rows are left alone. An empty
        // list is different: it clears the rows and inserts none.
        if (!members) continue;
        // An unchanged list is skipped. If the committed list was not read, it compares as
        // different and is written in full.
        if (change.kind == Change::Kind::Update && change.committed->toMany[i] == members) continue;
        std::string table = SchemaMapping::quote(storage.table);
        {
            // The list is replaced as a whole, which renumbers the positions without gaps: for
            // object 3 with members 5 and 9, the rows are (3, 5, 0) and (3, 9, 1).
            SOLVRA_TRY_ASSIGN(SqliteStatement* clear, db_->cached("DELETE FROM " + table + " WHERE Z_A = ?"));
            ResetOnExit resetter{clear};
            clear->bindInteger(1, change.primaryKey);
            SOLVRA_TRY(clear->run());
        }
        SOLVRA_TRY_ASSIGN(SqliteStatement* insert, db_->cached("INSERT INTO " + table + " (Z_A, Z_B, Z_POS) VALUES (?, ?, ?)"));
        for (size_t position = 0; position < members->size(); ++position) {
            // Inside the loop, so the statement is reset after each run and can take the next
            // member's values.
            ResetOnExit resetter{insert};
            insert->bindInteger(1, change.primaryKey);
            insert->bindInteger(2, (*members)[position]);
            insert->bindInteger(3, static_cast<std::int64_t>(position));
            SOLVRA_TRY(insert->run());
        }
    }
    return {};
}

core::Result<void> PersistentStoreCoordinator::writeChanges(const std::vector<Change>& changes) {
    Transaction transaction(*db_);
    SOLVRA_TRY(transaction.begin());
    for (const auto& change : changes) SOLVRA_TRY(writer_->write(change));
    // A second pass, after every row is written, because a join row may refer to an object that
    // comes later in the same batch.
    for (const auto& change : changes) SOLVRA_TRY(writeJoinTables(change));
    // Inside the same transaction, so the saved rows and the record of used keys are committed
    // together.
    SOLVRA_TRY(recordPrimaryKeys());
    return transaction.commit();
}

core::Result<void> PersistentStoreCoordinator::save(const std::vector<Change>& changes) {
    std::lock_guard lock(mutex_);
    auto written = writeChanges(changes);
    if (!written)
        return StoreError::make(StoreError::kPersistentStoreSave, "The changes could not be saved.",
                                written.error().localizedDescription());
    // Updated only after a successful commit. After a failed save the old numbers stay, so the
    // next save writes the records again. The lock keeps allocatePrimaryKey from moving the
    // counters in between.
    for (const auto& [table, next] : nextPrimaryKey_) recordedPrimaryKey_[table] = next - 1;
    return {};
}

// The highest key handed out per table, for the tables where it moved since it was written.
core::Result<void> PersistentStoreCoordinator::recordPrimaryKeys() {
    SqliteStatement* record = nullptr;
    for (const auto& [table, next] : nextPrimaryKey_) {
        // next is the first unused key, so the highest used is next - 1: with 13 next and 12
        // recorded, nothing needs writing.
        if (recordedPrimaryKey_[table] == next - 1) continue;
        // Fetched on first need, so a save without new keys does not touch this statement.
        if (!record) {
            SOLVRA_TRY_ASSIGN(record, db_->cached("INSERT OR REPLACE INTO Z_PRIMARYKEY (Z_TABLE, Z_MAX) VALUES (?, ?)"));
        }
        ResetOnExit resetter{record};
        record->bindText(1, table);
        record->bindInteger(2, next - 1);
        SOLVRA_TRY(record->run());
    }
    return {};
}

}  // namespace store
