/*
 * Wraps one SQLite connection from opening to closing and offers ways to run SQL on it: direct
 * execution, fresh or cached statements, and short helpers that read a first column. Failures come
 * back as errors built from SQLite's code and message. Statements refer to the connection, so
 * those handed out to callers must be gone before it is destroyed.
 */
#include "store/SqliteDatabase.h"

#include <sqlite3.h>

#include "core/FileManager.h"

namespace store {

core::Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::open(const std::string& path, Mode mode) {
    // SQLite then takes no lock of its own on the connection, so callers must not use it from two
    // threads at once.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
        case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
        case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    if (mode != Mode::ReadOnly) keepPrivate(path, mode == Mode::ReadWriteCreate);
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still returns a handle, which owns the message and must be closed;
        // the error is therefore made first. The handle is null only when SQLite could not
        // allocate it, and closing null does nothing.
        auto error = SqliteStatement::makeError(result, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
        sqlite3_close(db);
        return error;
    }
    // Later results carry the detailed code, such as 2067 for a broken unique constraint instead
    // of the general 19.
    sqlite3_extended_result_codes(db, 1);
    // A lock held by another connection is waited for up to 5000 milliseconds before a call
    // reports busy.
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

void SqliteDatabase::keepPrivate(const std::string& path, bool create) {
    // Neither path names a file on disk: the empty one is a temporary database and the other lives
    // in memory.
    if (path.empty() || path == ":memory:") return;
    if (create && !core::FileManager::fileExists(path)) (void)core::FileManager::write(path, std::string_view(), false);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (core::FileManager::fileExists(path + suffix)) (void)core::FileManager::restrictToOwner(path + suffix);
}

SqliteDatabase::~SqliteDatabase() {
    // Cached statements are finalised first, because sqlite3_close refuses to close a connection
    // that still has statements.
    cache_.clear();
    sqlite3_close(db_);
}

core::Result<void> SqliteDatabase::execute(const std::string& sql) {
    char* message = nullptr;
    // The text may hold several statements separated by semicolons; SQLite stops at the first that
    // fails. The message is SQLite's allocation and has to be freed with sqlite3_free.
    const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (result == SQLITE_OK) return {};
    auto error = SqliteStatement::makeError(result, message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return error;
}

core::Result<SqliteStatement> SqliteDatabase::prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return lastError();
    }
    return SqliteStatement(db_, statement);
}

// The pointer stays good until the cache is cleared or the database destroyed. The same SQL gives
// the same statement, so asking again ends a run still in progress and drops its bindings.
core::Result<SqliteStatement*> SqliteDatabase::cached(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        SOLVRA_TRY_ASSIGN(SqliteStatement statement, prepare(sql));
        it = cache_.emplace(sql, std::move(statement)).first;
    } else {
        it->second.reset();
    }
    return &it->second;
}

core::Result<std::optional<core::Value>> SqliteDatabase::scalar(const std::string& sql) {
    SOLVRA_TRY_ASSIGN(SqliteStatement statement, prepare(sql));
    switch (statement.step()) {
        case SqliteStatement::Step::Error: return statement.lastError();
        case SqliteStatement::Step::Done: return std::optional<core::Value>();
        case SqliteStatement::Step::Row: break;
    }
    // A NULL in the first row comes back as a null value inside the optional, distinct from having
    // no row.
    return std::optional<core::Value>(statement.columnValue(0));
}

core::Result<std::vector<std::string>> SqliteDatabase::textColumn(const std::string& sql) {
    SOLVRA_TRY_ASSIGN(SqliteStatement statement, prepare(sql));
    std::vector<std::string> rows;
    for (;;) {
        switch (statement.step()) {
            case SqliteStatement::Step::Done: return rows;
            case SqliteStatement::Step::Error: return statement.lastError();
            case SqliteStatement::Step::Row: rows.push_back(statement.columnText(0)); break;
        }
    }
}

std::string SqliteDatabase::errorMessage() const { return sqlite3_errmsg(db_); }

core::Error SqliteDatabase::lastError() const { return SqliteStatement::makeError(sqlite3_extended_errcode(db_), errorMessage()); }

}  // namespace store
