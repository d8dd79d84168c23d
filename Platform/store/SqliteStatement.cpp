/*
 * Owns one prepared statement and passes binding, stepping and column reads through to SQLite. A
 * use binds parameters, steps through the rows or runs to the end, and resets before binding
 * again. Parameters count from 1 and result columns from 0. The connection pointer is borrowed,
 * serves to read error details, and must outlive the statement.
 */
#include "store/SqliteStatement.h"

#include <sqlite3.h>

namespace store {

core::Error SqliteStatement::makeError(int code, const std::string& message) {
    return core::Error::make(kErrorDomain, code, message);
}

// Clearing the source's pointer leaves one owner, so the statement is finalised once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
    other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalised first, or it would leak and keep the connection
        // from closing.
        if (statement_) sqlite3_finalize(statement_);
        db_ = other.db_;
        statement_ = other.statement_;
        other.statement_ = nullptr;
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    if (statement_) sqlite3_finalize(statement_);
}

void SqliteStatement::bindNull(int index) { sqlite3_bind_null(statement_, index); }
void SqliteStatement::bindInteger(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
void SqliteStatement::bindReal(int index, double value) { sqlite3_bind_double(statement_, index, value); }

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive
    // it.
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindBlob(int index, const core::Data& data) {
    // An empty container may return a null pointer, which SQLite would bind as NULL; the address
    // of this byte keeps an empty blob apart from NULL.
    static const std::uint8_t empty = 0;
    sqlite3_bind_blob64(statement_, index, data.empty() ? &empty : data.data(), data.size(), SQLITE_TRANSIENT);
}

SqliteStatement::Step SqliteStatement::step() {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return Step::Row;
    if (result == SQLITE_DONE) return Step::Done;
    return Step::Error;
}

// Meant for statements that return no rows: one step carries them to the end.
core::Result<void> SqliteStatement::run() {
    if (step() == Step::Done) return {};
    return lastError();
}

// sqlite3_reset alone keeps the old bindings. Clearing them makes a parameter that is not bound
// next time NULL instead of the previous value.
void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement_); }
bool SqliteStatement::columnIsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
std::int64_t SqliteStatement::columnInteger(int column) const { return sqlite3_column_int64(statement_, column); }
double SqliteStatement::columnReal(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::columnText(int column) const {
    // The text is fetched before its size, since fetching may convert the value and so change the
    // byte count. Using the size keeps embedded zero bytes. NULL gives an empty string;
    // columnIsNull tells the two apart.
    const auto* text = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

core::Data SqliteStatement::columnBlob(int column) const {
    // SQLite returns a null pointer for an empty blob as well as for NULL, so both give empty
    // data.
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    return bytes ? core::Data(bytes, bytes + size) : core::Data();
}

core::Value SqliteStatement::columnValue(int column) const {
    // The stored type is read before any value, because reading can convert the column and leave
    // its type undefined.
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER: return static_cast<long long>(columnInteger(column));
        case SQLITE_FLOAT: return columnReal(column);
        case SQLITE_TEXT: return columnText(column);
        case SQLITE_BLOB: return columnBlob(column);
        default: return {};
    }
}

std::string SqliteStatement::errorMessage() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

core::Error SqliteStatement::lastError() const {
    // Gives SQLite's latest error on the connection, so it must be read before another call there
    // replaces it.
    return makeError(db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE, errorMessage());
}

}  // namespace store
