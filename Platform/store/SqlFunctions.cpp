/*
 * Adapts the in-memory value comparison and length rules to SQLite's callback interface and
 * registers them on a connection. SQLite keeps such registrations per connection, so each one
 * needs the install before it runs SQL that uses these names.
 */
#include "store/SqlFunctions.h"

#include <string>

#include <sqlite3.h>

#include "store/ColumnCodec.h"
#include "store/ValueComparison.h"

namespace store {

namespace {

// SQLite passes byte lengths and no terminating zero, so the strings are built from pointer and
// length.
int caseInsensitiveCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    core::Value x(std::string(static_cast<const char*>(a), static_cast<size_t>(lengthA)));
    core::Value y(std::string(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
    return ValueComparison::sortCompare(x, y, true);
}

// Parses both texts before comparing, so "10" sorts after "9", which plain text order would put
// the other way round.
int decimalCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    auto x = ColumnCodec::fromStorage(std::string(static_cast<const char*>(a), static_cast<size_t>(lengthA)), AttributeType::Decimal);
    auto y = ColumnCodec::fromStorage(std::string(static_cast<const char*>(b), static_cast<size_t>(lengthB)), AttributeType::Decimal);
    return ValueComparison::sortCompare(x, y, false);
}

void length16(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Numbers and blobs have no text length here and give NULL, just as NULL itself does.
    if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    int bytes = sqlite3_value_bytes(arguments[0]);
    sqlite3_result_int64(context, ValueComparison::utf16Length(std::string(text, static_cast<size_t>(bytes))));
}

}  // namespace

// Registration stops at the first failure. The deterministic flag lets SQLite reuse a result for
// the same argument.
bool SqlFunctions::install(sqlite3* db) {
    return sqlite3_create_collation(db, "SOLVRA_CI", SQLITE_UTF8, nullptr, caseInsensitiveCollation) == SQLITE_OK &&
           sqlite3_create_collation(db, "SOLVRA_DECIMAL", SQLITE_UTF8, nullptr, decimalCollation) == SQLITE_OK &&
           sqlite3_create_function(db, "solvra_length16", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, length16,
                                   nullptr, nullptr) == SQLITE_OK;
}

}  // namespace store
