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

namespace store {

namespace {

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
    SqliteStatement* statement;
    ~ResetOnExit() {
        if (statement) statement->reset();
    }
};

}  // namespace

std::shared_ptr<PersistentStoreCoordinator> PersistentStoreCoordinator::open(std::shared_ptr<const ManagedObjectModel> model,
                                                                             const std::string& path, core::Error* error) {
    if (!model) {
        if (error) *error = openError(StoreError::kModelInvalid, path, "no model");
        return nullptr;
    }
    StoreInspection inspection = StoreInspection::inspect(path, *model);
    switch (inspection.state) {
        case StoreInspection::State::Corrupt:
            if (error) *error = openError(StoreError::kFileReadCorruptFile, path, "the file is not a valid store: " + inspection.reason);
            return nullptr;
        case StoreInspection::State::Unknown:
            if (error) *error = openError(StoreError::kPersistentStoreIncompatibleVersionHash, path, inspection.reason);
            return nullptr;
        case StoreInspection::State::NeedsMigration:
            if (!StoreMigrator::migrate(path, *inspection.storeVersion, *model, error)) return nullptr;
            break;
        default: break;
    }
    std::error_code code;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, code)) {
        if (error) *error = openError(StoreError::kPersistentStoreOperation, path, "the folder does not exist");
        return nullptr;
    }

    std::shared_ptr<PersistentStoreCoordinator> coordinator(new PersistentStoreCoordinator());
    coordinator->model_ = std::move(model);
    coordinator->schema_ = std::make_unique<SchemaMapping>(*coordinator->model_);
    coordinator->path_ = path;
    for (const auto& entity : coordinator->model_->entities()) coordinator->entitiesByName_[entity->name()] = entity.get();
    std::string message;
    coordinator->db_ = SqliteDatabase::open(path, SqliteDatabase::Mode::ReadWriteCreate, &message);
    if (!coordinator->db_) {
        if (error) *error = openError(StoreError::kPersistentStoreOperation, path, message);
        return nullptr;
    }
    bool fresh = inspection.state == StoreInspection::State::Missing || inspection.state == StoreInspection::State::Empty;
    coordinator->writer_ = std::make_unique<RowWriter>(*coordinator->db_, *coordinator->schema_);
    if (!coordinator->configure(error)) return nullptr;
    if (fresh && !coordinator->createSchema(error)) return nullptr;
    if (!coordinator->loadState(error)) return nullptr;
    return coordinator;
}

PersistentStoreCoordinator::~PersistentStoreCoordinator() = default;

bool PersistentStoreCoordinator::configure(core::Error* error) {
    std::string message;
    auto mode = db_->scalar("PRAGMA journal_mode = WAL", &message);
    if (!mode || !db_->execute("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON", &message) ||
        !SqlFunctions::install(db_->handle())) {
        if (error) *error = openError(StoreError::kPersistentStoreOperation, path_, message);
        return false;
    }
    return true;
}

bool PersistentStoreCoordinator::createSchema(core::Error* error) {
    std::string message;
    bool ok = db_->execute("BEGIN IMMEDIATE", &message);
    for (const auto& statement : schema_->createStatements()) ok = ok && db_->execute(statement, &message);
    const std::pair<const char*, std::string> metadata[] = {{"storeIdentifier", newStoreIdentifier()},
                                                            {"modelName", model_->name()},
                                                            {"modelVersion", std::to_string(model_->version())},
                                                            {"modelHash", model_->versionHash()}};
    for (const auto& [key, value] : metadata) {
        if (!ok) break;
        SqliteStatement insert = db_->prepare("INSERT OR REPLACE INTO Z_METADATA (Z_KEY, Z_VALUE) VALUES (?, ?)", &message);
        ok = insert.isValid();
        if (!ok) break;
        insert.bindText(1, key);
        insert.bindText(2, value);
        ok = insert.step() == SqliteStatement::Step::Done;
        if (!ok) message = insert.errorMessage();
    }
    ok = ok && db_->execute("COMMIT", &message);
    if (!ok) {
        db_->execute("ROLLBACK");
        if (error) *error = openError(StoreError::kPersistentStoreOperation, path_, "the store could not be created: " + message);
    }
    return ok;
}

bool PersistentStoreCoordinator::loadState(core::Error* error) {
    std::string message;
    auto identifier = db_->scalar("SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = 'storeIdentifier'", &message);
    if (!identifier || !identifier->asString()) {
        if (error) *error = openError(StoreError::kPersistentStoreOperation, path_, "no store identifier: " + message);
        return false;
    }
    storeIdentifier_ = *identifier->asString();
    for (const auto& table : schema_->tables()) {
        std::int64_t highest = 0;
        if (auto max = db_->scalar("SELECT MAX(Z_PK) FROM " + SchemaMapping::quote(table.name), &message))
            highest = max->asInt64().value_or(0);
        SqliteStatement recorded = db_->prepare("SELECT Z_MAX FROM Z_PRIMARYKEY WHERE Z_TABLE = ?");
        recordedPrimaryKey_[table.name] = -1;  // none yet
        if (recorded.isValid()) {
            recorded.bindText(1, table.name);
            if (recorded.step() == SqliteStatement::Step::Row) {
                recordedPrimaryKey_[table.name] = recorded.columnInteger(0);
                highest = std::max(highest, recorded.columnInteger(0));
            }
        }
        nextPrimaryKey_[table.name] = highest + 1;
    }
    return true;
}

std::int64_t PersistentStoreCoordinator::allocatePrimaryKey(const EntityDescription& root) {
    std::lock_guard lock(mutex_);
    return nextPrimaryKey_[root.root().name()]++;
}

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
    row.primaryKey = statement.columnInteger(0);
    const auto& columns = schema_->columns(entity);
    const auto& attributes = entity.attributes();
    row.values.attributes.reserve(attributes.size());
    for (size_t i = 0; i < attributes.size(); ++i)
        row.values.attributes.push_back(columns.attributeColumn[i] < 0 ? attributes[i].defaultValue
                                                                       : ColumnCodec::read(statement, columns.attributeColumn[i], attributes[i]));
    row.values.toOne.assign(entity.relationships().size(), 0);
    row.values.toMany.assign(entity.relationships().size(), std::nullopt);
    for (size_t i = 0; i < entity.relationships().size(); ++i)
        if (columns.toOneColumn[i] >= 0) row.values.toOne[i] = statement.columnInteger(columns.toOneColumn[i]);
    return row;
}

std::optional<std::vector<PersistentStoreCoordinator::Row>> PersistentStoreCoordinator::fetchRows(
    const EntityDescription& entity, const std::string& where, const std::vector<core::Value>& bindings,
    const std::string& orderBy, size_t limit, core::Error* error, const KnownRow& known) {
    const auto& table = schema_->table(entity);
    std::string sql = "SELECT " + table.selectList + " FROM " + SchemaMapping::quote(table.name) + " t0";
    std::vector<std::string> conditions;
    auto kinds = entity.selfAndDescendants();
    bool everyEntity = entity.parent() == nullptr;
    if (!everyEntity) {
        std::string list;
        for (size_t i = 0; i < kinds.size(); ++i) list += i ? ", ?" : "?";
        conditions.push_back("t0.Z_ENT IN (" + list + ")");
    }
    if (!where.empty()) conditions.push_back("(" + where + ")");
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i ? " AND " : " WHERE ") + conditions[i];
    sql += " ORDER BY " + (orderBy.empty() ? std::string("t0.Z_PK") : orderBy);
    if (limit > 0) sql += " LIMIT ?";

    std::lock_guard lock(mutex_);
    std::string message;
    SqliteStatement* statement = db_->cached(sql, &message);
    if (!statement) {
        if (error) *error = StoreError::make(StoreError::kCoreData, "The fetch could not be run.", message);
        return std::nullopt;
    }
    ResetOnExit resetter{statement};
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
        if (step == SqliteStatement::Step::Error) {
            if (error) *error = StoreError::make(StoreError::kCoreData, "The fetch failed.", statement->errorMessage());
            return std::nullopt;
        }
        std::string name = statement->columnText(1);
        if (!lastEntity || name != lastName) {
            auto found = entitiesByName_.find(name);
            if (found == entitiesByName_.end() || !found->second->isKindOf(entity)) {
                if (error) *error = StoreError::make(StoreError::kCoreData, "The fetch failed.", "a row names an unknown entity '" + name + "'");
                return std::nullopt;
            }
            lastEntity = found->second;
            lastName = std::move(name);
        }
        const std::int64_t primaryKey = statement->columnInteger(0);
        if (known && known(*lastEntity, primaryKey)) {
            rows.push_back(Row{lastEntity, primaryKey, {}});
            continue;
        }
        rows.push_back(readRow(*statement, *lastEntity));
    }
}

std::optional<PersistentStoreCoordinator::Row> PersistentStoreCoordinator::fetchRow(const EntityDescription& root,
                                                                                   std::int64_t primaryKey, core::Error* error) {
    auto rows = fetchRows(root.root(), "t0.Z_PK = ?", {core::Value(static_cast<long long>(primaryKey))}, {}, 0, error);
    if (!rows || rows->empty()) return std::nullopt;
    return std::move(rows->front());
}

std::optional<std::vector<std::int64_t>> PersistentStoreCoordinator::fetchToMany(const EntityDescription& entity,
                                                                                 size_t relationshipIndex,
                                                                                 std::int64_t primaryKey, core::Error* error) {
    const auto& storage = schema_->toMany(entity, relationshipIndex);
    std::string sql;
    switch (storage.kind) {
        case SchemaMapping::ToManyKind::InverseColumn:
            sql = "SELECT Z_PK FROM " + SchemaMapping::quote(storage.table) + " WHERE " + SchemaMapping::quote(storage.column) +
                  " = ? ORDER BY Z_PK";
            break;
        case SchemaMapping::ToManyKind::JoinOwner:
            sql = "SELECT Z_B FROM " + SchemaMapping::quote(storage.table) + " WHERE Z_A = ? ORDER BY Z_POS, Z_B";
            break;
        case SchemaMapping::ToManyKind::JoinMember:
            sql = "SELECT Z_A FROM " + SchemaMapping::quote(storage.table) + " WHERE Z_B = ? ORDER BY Z_A";
            break;
    }
    std::lock_guard lock(mutex_);
    std::string message;
    SqliteStatement* statement = db_->cached(sql, &message);
    if (!statement) {
        if (error) *error = StoreError::make(StoreError::kCoreData, "A relationship could not be read.", message);
        return std::nullopt;
    }
    ResetOnExit resetter{statement};
    statement->bindInteger(1, primaryKey);
    std::vector<std::int64_t> keys;
    for (;;) {
        auto step = statement->step();
        if (step == SqliteStatement::Step::Done) return keys;
        if (step == SqliteStatement::Step::Error) {
            if (error) *error = StoreError::make(StoreError::kCoreData, "A relationship could not be read.", statement->errorMessage());
            return std::nullopt;
        }
        keys.push_back(statement->columnInteger(0));
    }
}

bool PersistentStoreCoordinator::writeJoinTables(const Change& change, std::string* reason) {
    if (change.kind == Change::Kind::Delete) return true;  // rows go with ON DELETE CASCADE
    const EntityDescription& entity = *change.entity;
    for (size_t i = 0; i < entity.relationships().size(); ++i) {
        const auto& storage = schema_->toMany(entity, i);
        if (!entity.relationships()[i].toMany || storage.kind != SchemaMapping::ToManyKind::JoinOwner) continue;
        const auto& members = change.current->toMany[i];
        if (!members) continue;
        if (change.kind == Change::Kind::Update && change.committed->toMany[i] == members) continue;
        std::string table = SchemaMapping::quote(storage.table);
        SqliteStatement* clear = db_->cached("DELETE FROM " + table + " WHERE Z_A = ?", reason);
        if (!clear) return false;
        {
            ResetOnExit resetter{clear};
            clear->bindInteger(1, change.primaryKey);
            if (clear->step() != SqliteStatement::Step::Done) {
                *reason = clear->errorMessage();
                return false;
            }
        }
        SqliteStatement* insert = db_->cached("INSERT INTO " + table + " (Z_A, Z_B, Z_POS) VALUES (?, ?, ?)", reason);
        if (!insert) return false;
        for (size_t position = 0; position < members->size(); ++position) {
            ResetOnExit resetter{insert};
            insert->bindInteger(1, change.primaryKey);
            insert->bindInteger(2, (*members)[position]);
            insert->bindInteger(3, static_cast<std::int64_t>(position));
            if (insert->step() != SqliteStatement::Step::Done) {
                *reason = insert->errorMessage();
                return false;
            }
        }
    }
    return true;
}

bool PersistentStoreCoordinator::save(const std::vector<Change>& changes, core::Error* error) {
    std::lock_guard lock(mutex_);
    std::string reason;
    bool ok = db_->execute("BEGIN IMMEDIATE", &reason);
    for (const auto& change : changes) ok = ok && writer_->write(change, &reason);
    for (const auto& change : changes) ok = ok && writeJoinTables(change, &reason);
    ok = ok && recordPrimaryKeys(&reason);
    ok = ok && db_->execute("COMMIT", &reason);
    if (!ok) {
        db_->execute("ROLLBACK");
        if (error) *error = StoreError::make(StoreError::kPersistentStoreSave, "The changes could not be saved.", reason);
        return false;
    }
    for (const auto& [table, next] : nextPrimaryKey_) recordedPrimaryKey_[table] = next - 1;
    return true;
}

// The highest key handed out per table, for the tables where it moved since it was written.
bool PersistentStoreCoordinator::recordPrimaryKeys(std::string* reason) {
    SqliteStatement* record = nullptr;
    for (const auto& [table, next] : nextPrimaryKey_) {
        if (recordedPrimaryKey_[table] == next - 1) continue;
        if (!record) record = db_->cached("INSERT OR REPLACE INTO Z_PRIMARYKEY (Z_TABLE, Z_MAX) VALUES (?, ?)", reason);
        if (!record) return false;
        ResetOnExit resetter{record};
        record->bindText(1, table);
        record->bindInteger(2, next - 1);
        if (record->step() != SqliteStatement::Step::Done) {
            *reason = record->errorMessage();
            return false;
        }
    }
    return true;
}

}  // namespace store
