/*
 * Wraps one SQLite connection whose file lives in the documents directory and is seeded from a
 * copy in the app bundle. Construction goes through initWithName, which puts the file in place,
 * and open() must succeed before a query can run. Every query passes through prepare(), binds its
 * values and finalises its statement before returning. Reads don't return rows directly: they are
 * stored in results_ under a random key, and the caller receives that key or kNoResult.
 */
#include "RMDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>

#include "RMFrameworkLog.h"
#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Random.h"
#include "store/SqliteDatabase.h"

namespace {

// An entry is a dictionary with type, number and data; number is SQLite's parameter position,
// counted from 1. So type "text", number 1, data "home" fills the first placeholder. An entry of
// another type, or whose data doesn't match its type, is skipped with true, and its parameter
// stays NULL.
bool bindEntry(sqlite3_stmt* statement, const core::Value& entry) {
    const std::string type = entry.stringOr("type");
    const auto* number = entry.find("number");
    const auto* data = entry.find("data");
    if (!number || !number->asInt64() || !data) return true;
    const int position = static_cast<int>(*number->asInt64());
    if (type == "blob" && data->asData()) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the entry needn't
        // outlive the statement.
        const auto& bytes = *data->asData();
        return sqlite3_bind_blob(statement, position, bytes.data(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (type == "text" && data->asString()) {
        const auto& text = *data->asString();
        return sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    return true;
}

void bindAll(sqlite3_stmt* statement, const core::Value::Array& bindArray) {
    for (const auto& entry : bindArray) bindEntry(statement, entry);
}

}  // namespace

// The path reads databaseName_, not the moved-from name, so databaseName_ must be declared before
// databasePath_ in the class.
RMDatabase::RMDatabase(std::string name)
    : databaseName_(std::move(name)), databasePath_(core::FileManager::documentsDirectory() + "/" + databaseName_) {}

std::shared_ptr<RMDatabase> RMDatabase::initWithName(const std::string& name) {
    std::shared_ptr<RMDatabase> database(new RMDatabase(name));
    database->createDatabaseIfNeeded();
    return database;
}

// The extension only sets databaseSQLFileName_, after the copy has been made; the bundled source
// always ends in ".db".
std::shared_ptr<RMDatabase> RMDatabase::initWithName(const std::string& name, const std::string& extension) {
    auto database = initWithName(name);
    database->databaseSQLFileName_ = core::format("%@.%@", name, extension);
    return database;
}

RMDatabase::~RMDatabase() {
    // sqlite3_close refuses to close while a statement is unfinalised.
    if (db_ && sqlite3_close(db_) != SQLITE_OK)
        rmFrameworkLog("-[RMDatabase dealloc]", __LINE__, core::format("Error closing db: %s", sqlite3_errmsg(db_)));
}

// For the name "shop", the bundle's shop.db is copied to "shop" in the documents directory. An
// existing file is kept, which preserves stored data across launches. A failed copy is only
// logged, and open() then creates an empty database.
void RMDatabase::createDatabaseIfNeeded() {
    if (core::FileManager::fileExists(databasePath_)) return;
    const std::string source = core::Bundle::main()->bundlePath() + core::format("/%@.db", databaseName_);
    rmFrameworkLog("-[RMDatabase createDatabaseIfNeeded]", __LINE__, core::format("dbPath: %@", source));
    if (auto copied = core::FileManager::copy(source, databasePath_); !copied)
        core::Log::write(core::format("Failed to copy database. Error: %@", copied.error().description()));
}

bool RMDatabase::open() {
    if (db_) return true;
    store::SqliteDatabase::keepPrivate(databasePath_, true);
    const int result = sqlite3_open_v2(databasePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        rmFrameworkLog("-[RMDatabase open]", __LINE__, core::format("error opening!: %d", result));
        // SQLite usually hands back a handle even when opening fails, so it must be closed; the
        // null afterwards lets open() be tried again.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

sqlite3_stmt* RMDatabase::prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        rmFrameworkLog("-[RMDatabase queryWithSql:]", __LINE__,
                       core::format("query failed: %@. Error: ´%s´", sql, db_ ? sqlite3_errmsg(db_) : "no connection"));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

std::string RMDatabase::queryWithSql(const std::string& sql) { return selectWithSql(sql, {}); }

// kNoResult stands for a failed statement as well as for one that found no rows.
std::string RMDatabase::selectWithSql(const std::string& sql, const core::Value::Array& bindArray) {
    sqlite3_stmt* statement = prepare(sql);
    if (!statement) return kNoResult;
    bindAll(statement, bindArray);
    std::string id = collectRows(statement);
    sqlite3_finalize(statement);
    return id;
}

std::string RMDatabase::collectRows(sqlite3_stmt* statement) {
    std::vector<Row> rows;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        // Values are keyed by column name, so two columns with the same name leave only the later
        // one; joins need aliases.
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            core::Value value = columnData(statement, column);
            const int type = sqlite3_column_type(statement, column);
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_TEXT || type == SQLITE_BLOB ||
                type == SQLITE_NULL)
                row[columnName(statement, column)] = std::move(value);
        }
        rows.push_back(std::move(row));
    }
    // The last step code tells a finished read from an error; after an error, rows already read
    // are dropped.
    if (step != SQLITE_DONE || rows.empty()) return kNoResult;
    const std::string id = createUniqueId();
    results_[id] = std::move(rows);
    return id;
}

// Steps once and succeeds only on SQLITE_DONE, so it suits statements that yield no rows: a SELECT
// that finds a row returns false.
bool RMDatabase::queryWithSql(const std::string& sql, const core::Value::Array& bindArray) {
    sqlite3_stmt* statement = prepare(sql);
    if (!statement) return false;
    bindAll(statement, bindArray);
    const int step = sqlite3_step(statement);
    if (step != SQLITE_DONE)
        rmFrameworkLog("-[RMDatabase queryWithSql:bindArray:]", __LINE__,
                       core::format("SQLite_step failed: %d. Error: %s", step, sqlite3_errmsg(db_)));
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

core::Value RMDatabase::columnData(sqlite3_stmt* statement, int columnIndex) {
    switch (sqlite3_column_type(statement, columnIndex)) {
        // Whole seconds since 1970 outgrow 32 bits in 2038: integers are read as 64-bit.
        case SQLITE_INTEGER: return core::Value(static_cast<long long>(sqlite3_column_int64(statement, columnIndex)));
        case SQLITE_FLOAT: return core::Value(sqlite3_column_double(statement, columnIndex));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, columnIndex));
            // The explicit byte count keeps text containing NUL characters whole.
            return core::Value(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, columnIndex))));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, columnIndex));
            // An empty blob comes back as a null pointer with size 0, which gives empty Data.
            const int size = sqlite3_column_bytes(statement, columnIndex);
            return core::Value(core::Data(bytes, bytes + size));
        }
        // SQL NULL becomes an empty Value that is still stored under its column name.
        default: return core::Value();
    }
}

std::string RMDatabase::columnName(sqlite3_stmt* statement, int columnIndex) {
    const char* name = sqlite3_column_name(statement, columnIndex);
    return name ? name : "";
}

// Draws again while the key is held in results_, so an earlier result is never overwritten. The
// mask clears the top bit: 4294967295 becomes 2147483647.
std::string RMDatabase::createUniqueId() const {
    while (true) {
        std::uint32_t drawn = 0;
        const auto bytes = core::randomBytes(sizeof drawn);
        std::memcpy(&drawn, bytes.data(), sizeof drawn);
        // Drawn within [0, INT_MAX]: no absolute value of the smallest integer.
        const std::string id = std::to_string(drawn & static_cast<std::uint32_t>(INT_MAX));
        if (!results_.contains(id)) return id;
    }
}
