#include "store/SqliteDatabase.h"

#include <sqlite3.h>

#include "core/FileManager.h"

namespace store {

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, Mode mode, std::string* message) {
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
        if (message) *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

void SqliteDatabase::keepPrivate(const std::string& path, bool create) {
    if (path.empty() || path == ":memory:") return;
    if (create && !core::FileManager::fileExists(path)) core::FileManager::write(path, std::string_view(), false);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (core::FileManager::fileExists(path + suffix)) core::FileManager::restrictToOwner(path + suffix);
}

SqliteDatabase::~SqliteDatabase() {
    cache_.clear();
    sqlite3_close(db_);
}

bool SqliteDatabase::execute(const std::string& sql, std::string* message) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    if (message) *message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return false;
}

SqliteStatement SqliteDatabase::prepare(const std::string& sql, std::string* message) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        if (message) *message = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(db_, statement);
}

SqliteStatement* SqliteDatabase::cached(const std::string& sql, std::string* message) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        SqliteStatement statement = prepare(sql, message);
        if (!statement.isValid()) return nullptr;
        it = cache_.emplace(sql, std::move(statement)).first;
    } else {
        it->second.reset();
    }
    return &it->second;
}

std::optional<core::Value> SqliteDatabase::scalar(const std::string& sql, std::string* message) {
    SqliteStatement statement = prepare(sql, message);
    if (!statement.isValid()) return std::nullopt;
    auto step = statement.step();
    if (step == SqliteStatement::Step::Error) {
        if (message) *message = statement.errorMessage();
        return std::nullopt;
    }
    if (step == SqliteStatement::Step::Done) return std::nullopt;
    return statement.columnValue(0);
}

std::optional<std::vector<std::string>> SqliteDatabase::textColumn(const std::string& sql, std::string* message) {
    SqliteStatement statement = prepare(sql, message);
    if (!statement.isValid()) return std::nullopt;
    std::vector<std::string> rows;
    for (;;) {
        auto step = statement.step();
        if (step == SqliteStatement::Step::Done) return rows;
        if (step == SqliteStatement::Step::Error) {
            if (message) *message = statement.errorMessage();
            return std::nullopt;
        }
        rows.push_back(statement.columnText(0));
    }
}

std::string SqliteDatabase::errorMessage() const { return sqlite3_errmsg(db_); }

}  // namespace store
