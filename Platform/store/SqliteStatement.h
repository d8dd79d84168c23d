#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Result.h"
#include "core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// A prepared statement; finalized when destroyed. Values are always bound, never spliced.
class SqliteStatement {
public:
    // Errors of SQLite itself: the code is SQLite's extended result code.
    static constexpr const char* kErrorDomain = "store.SQLite";
    static core::Error makeError(int code, const std::string& message);

    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool isValid() const { return statement_ != nullptr; }

    // Parameters are numbered from 1.
    void bindNull(int index);
    void bindInteger(int index, std::int64_t value);
    void bindReal(int index, double value);
    void bindText(int index, std::string_view text);
    void bindBlob(int index, const core::Data& data);

    enum class Step { Row, Done, Error };
    Step step();
    // Steps a statement without result rows to its end.
    core::Result<void> run();
    // Resets for another run and clears the bindings.
    void reset();

    int columnCount() const;
    bool columnIsNull(int column) const;
    std::int64_t columnInteger(int column) const;
    double columnReal(int column) const;
    std::string columnText(int column) const;
    core::Data columnBlob(int column) const;
    // The column's value by its storage class (null, integer, real, text, blob).
    core::Value columnValue(int column) const;

    std::string errorMessage() const;
    core::Error lastError() const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace store
