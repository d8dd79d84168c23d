#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Result.h"
#include "store/SqliteStatement.h"

struct sqlite3;

namespace store {

// One SQLite connection; closed when destroyed. Not thread-safe by itself: the coordinator
// serialises every use.
class SqliteDatabase {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    // The open connection, or SQLite's reason why the file cannot be opened.
    static core::Result<std::unique_ptr<SqliteDatabase>> open(const std::string& path, Mode mode);
    // Makes the database file and its journals the owner's alone before SQLite opens them:
    // SQLite would make a new file with the umask's mode and gives its journals the file's
    // mode. With `create`, a missing file is made empty (SQLite takes it as a new database).
    static void keepPrivate(const std::string& path, bool create);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements without results.
    core::Result<void> execute(const std::string& sql);
    // A fresh prepared statement.
    core::Result<SqliteStatement> prepare(const std::string& sql);
    // A prepared statement kept for reuse, reset before it is handed out.
    core::Result<SqliteStatement*> cached(const std::string& sql);
    void clearCache() { cache_.clear(); }

    // The first column of the first row of a query; nullopt when there is no row.
    core::Result<std::optional<core::Value>> scalar(const std::string& sql);
    // Every row's first column as text ("PRAGMA integrity_check" and the like).
    core::Result<std::vector<std::string>> textColumn(const std::string& sql);

    std::string errorMessage() const;
    // The connection's last error, of SqliteStatement::kErrorDomain.
    core::Error lastError() const;
    sqlite3* handle() const { return db_; }

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, SqliteStatement> cache_;
};

}  // namespace store
