#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/SqliteStatement.h"

struct sqlite3;

namespace store {

// One SQLite connection; closed when destroyed. Not thread-safe by itself: the coordinator
// serialises every use.
class SqliteDatabase {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    // nullptr with the reason in *message when the file cannot be opened.
    static std::unique_ptr<SqliteDatabase> open(const std::string& path, Mode mode, std::string* message);
    // Makes the database file and its journals the owner's alone before SQLite opens them:
    // SQLite would make a new file with the umask's mode and gives its journals the file's
    // mode. With `create`, a missing file is made empty (SQLite takes it as a new database).
    static void keepPrivate(const std::string& path, bool create);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements without results; false with the reason in *message on failure.
    bool execute(const std::string& sql, std::string* message = nullptr);
    // A fresh prepared statement (invalid on failure, with the reason in *message).
    SqliteStatement prepare(const std::string& sql, std::string* message = nullptr);
    // A prepared statement kept for reuse, reset before it is handed out; nullptr on failure.
    SqliteStatement* cached(const std::string& sql, std::string* message = nullptr);
    void clearCache() { cache_.clear(); }

    // The first column of the first row of a query, or nullopt on failure or no row.
    std::optional<core::Value> scalar(const std::string& sql, std::string* message = nullptr);
    // Every row's first column as text ("PRAGMA integrity_check" and the like).
    std::optional<std::vector<std::string>> textColumn(const std::string& sql, std::string* message = nullptr);

    std::string errorMessage() const;
    sqlite3* handle() const { return db_; }

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, SqliteStatement> cache_;
};

}  // namespace store
