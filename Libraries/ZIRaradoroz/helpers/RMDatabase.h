#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

// A small wrapper over one SQLite connection on Documents/<name>, a working copy of the
// resource <name>.db. Row queries keep their rows in results() under a fresh id. Every
// caller text enters a statement as a bound parameter.
class RMDatabase {
public:
    static constexpr const char* kNoResult = "NULL";
    using Row = core::Value::Dictionary;

    static std::shared_ptr<RMDatabase> initWithName(const std::string& name);
    static std::shared_ptr<RMDatabase> initWithName(const std::string& name, const std::string& extension);
    ~RMDatabase();
    RMDatabase(const RMDatabase&) = delete;
    RMDatabase& operator=(const RMDatabase&) = delete;

    bool open();
    bool isOpen() const { return db_ != nullptr; }

    // The id of the stored rows, or "NULL" when the statement failed or gave no row.
    std::string queryWithSql(const std::string& sql);
    // The same with bound parameters.
    std::string selectWithSql(const std::string& sql, const core::Value::Array& bindArray);
    // Runs a statement that gives no rows. Each bind entry is {"type": "blob"|"text",
    // "number": 1-based position, "data": bytes or text}; entries of another type are skipped.
    bool queryWithSql(const std::string& sql, const core::Value::Array& bindArray);

    static core::Value columnData(sqlite3_stmt* statement, int columnIndex);
    static std::string columnName(sqlite3_stmt* statement, int columnIndex);

    std::string createUniqueId() const;
    void createDatabaseIfNeeded();
    void cleanResults() { results_.clear(); }

    const std::map<std::string, std::vector<Row>>& results() const { return results_; }
    void setResults(std::map<std::string, std::vector<Row>> results) { results_ = std::move(results); }
    const std::string& databaseName() const { return databaseName_; }
    const std::string& databasePath() const { return databasePath_; }
    const std::string& databaseSQLFileName() const { return databaseSQLFileName_; }
    sqlite3* handle() const { return db_; }

private:
    explicit RMDatabase(std::string name);
    sqlite3_stmt* prepare(const std::string& sql);
    std::string collectRows(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    std::string databaseName_;
    std::string databasePath_;
    std::string databaseSQLFileName_;
    std::map<std::string, std::vector<Row>> results_;
};
