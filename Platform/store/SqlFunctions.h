#pragma once

struct sqlite3;

namespace store {

// Collations and functions the store's SQL uses so that the store orders and measures
// exactly as the in-memory evaluation does: SOLVRA_CI (case-insensitive order),
// SOLVRA_DECIMAL (decimal text in numeric order) and solvra_length16(text) (UTF-16 length).
class SqlFunctions {
public:
    static bool install(sqlite3* db);
};

}  // namespace store
